#include "cascara_gtk.hpp"

#include <glib-unix.h>
#include <glib/gstdio.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "../certificado.hpp"
#include "../graficos.hpp"
#include "../incrustado.hpp"
#include "../puente.hpp"
#include "../recursos.hpp"
#include "../resguardo.hpp"
#include "hilo_principal.hpp"
#include "iconos.hpp"

namespace varnoth::gtk {

namespace {

// Test-only: a script file injected after the document's own, with a
// message handler "prueba" whose posts are printed on standard output.
// Nothing in the game sets it; the desktop tests and the benchmark do.
const char* guionDePrueba() { return g_getenv("VARNOTH_PRUEBA_GUION"); }
// Test-only too: a script file injected before the document's own (to break
// the platform under it, say).
const char* guionPrevioDePrueba() { return g_getenv("VARNOTH_PRUEBA_ANTES"); }

std::string leerArchivo(const char* ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) throw std::runtime_error(std::string("no se puede leer el guion de prueba ") + ruta);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void agregarGuion(WebKitUserContentManager* contenido, const std::string& codigo,
                  WebKitUserScriptInjectionTime cuando) {
  WebKitUserScript* guion =
      webkit_user_script_new(codigo.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, cuando, nullptr, nullptr);
  webkit_user_content_manager_add_script(contenido, guion);
  webkit_user_script_unref(guion);
}

// The document's own origin only: another host on the same scheme would be
// a different origin, without the saved game.
bool esNuestra(const char* uri) { return uri && g_str_has_prefix(uri, CascaraGtk::origen); }

// Navigation stays on the embedded document; web links followed by the
// player open in the system's browser instead of replacing the game.
gboolean decidir(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType tipo, gpointer) {
  if (tipo == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navegacion = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* accion = webkit_navigation_policy_decision_get_navigation_action(navegacion);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(accion));
  if (tipo == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && esNuestra(uri)) return FALSE;
  if (uri && (g_str_has_prefix(uri, "https:") || g_str_has_prefix(uri, "http:")) &&
      webkit_navigation_action_is_user_gesture(accion)) {
    g_app_info_launch_default_for_uri(uri, nullptr, nullptr);
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// The game locks the pointer in the first-person view and reads gamepads;
// nothing else is granted.
gboolean permiso(WebKitWebView*, WebKitPermissionRequest* pedido, gpointer) {
  if (WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(pedido)) {
    webkit_permission_request_allow(pedido);
  } else {
    webkit_permission_request_deny(pedido);
  }
  return TRUE;
}

void servirPedido(WebKitURISchemeRequest* pedido, gpointer dato) {
  auto& documento = **static_cast<std::shared_ptr<DocumentoAnticipado>*>(dato);
  const char* ruta = webkit_uri_scheme_request_get_path(pedido);
  try {
    auto respuesta = documento.servir(ruta ? ruta : "");
    if (!respuesta) throw std::runtime_error(std::string("no existe ") + (ruta ? ruta : ""));
    auto* cuerpo = new std::string(std::move(respuesta->cuerpo));
    GBytes* bytes = g_bytes_new_with_free_func(
        cuerpo->data(), cuerpo->size(), +[](gpointer p) { delete static_cast<std::string*>(p); }, cuerpo);
    auto flujo = Propio<GInputStream>::adoptar(g_memory_input_stream_new_from_bytes(bytes));
    auto r = Propio<WebKitURISchemeResponse>::adoptar(
        webkit_uri_scheme_response_new(flujo.get(), static_cast<gint64>(g_bytes_get_size(bytes))));
    g_bytes_unref(bytes);
    webkit_uri_scheme_response_set_content_type(r.get(), respuesta->tipo.c_str());
    webkit_uri_scheme_request_finish_with_response(pedido, r.get());
  } catch (const std::exception& e) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, e.what());
    webkit_uri_scheme_request_finish_error(pedido, error);
    g_error_free(error);
  }
}

// One bridge call from its arrival to its reply: what the command needs is
// owned here and travels with the call, shared by the worker's task and the
// reply posted back. The reply is given, and the record destroyed, on the
// main thread only.
class Llamada {
 public:
  Llamada(std::string mensaje, JSCContext* js, WebKitScriptMessageReply* respuesta)
      : mensaje_(std::move(mensaje)),
        js_(Propio<JSCContext>::compartir(js)),
        respuesta_(webkit_script_message_reply_ref(respuesta)) {}
  ~Llamada() { webkit_script_message_reply_unref(respuesta_); }
  Llamada(const Llamada&) = delete;
  Llamada& operator=(const Llamada&) = delete;

  const std::string& mensaje() const { return mensaje_; }
  void responder(const std::string& texto) {
    if (std::exchange(respondida_, true)) return;
    auto v = Propio<JSCValue>::adoptar(jsc_value_new_string(js_.get(), texto.c_str()));
    webkit_script_message_reply_return_value(respuesta_, v.get());
  }

 private:
  std::string mensaje_;
  Propio<JSCContext> js_;
  WebKitScriptMessageReply* respuesta_;
  bool respondida_ = false;
};

std::string rechazo(const std::string& texto) { return R"({"ok":false,"error":")" + texto + R"("})"; }

}  // namespace

CascaraGtk::CascaraGtk(const Arranque& arranque) : arranque_(arranque) {}

CascaraGtk::~CascaraGtk() {
  // Handlers first, so that nothing below calls back into a half-destroyed
  // shell; then the worker, which ejecutar() normally stopped already.
  conexiones_.clear();
  senales_.clear();
  if (obrero_) {
    for (auto& t : obrero_->cerrar()) t = nullptr;
    while (!obrero_->libre()) {
      correrPendientes();
      g_usleep(1000);
    }
    obrero_.reset();
    correrPendientes();
  }
  if (ventana_) gtk_widget_destroy(std::exchange(ventana_, nullptr));
  instancia_.reset();
}

bool CascaraGtk::iniciar() {
  fijarHiloPrincipal();
  // Decoded meanwhile: the toolkit and the web process take longer to start.
  const auto& config = arranque_.configuracion;
  anticipado_ = std::make_shared<DocumentoAnticipado>(
      config.recursos, config.ventanas.empty() ? std::string() : config.ventanas.front().direccion);
#ifndef VARNOTH_DESARROLLO
  // The web process inherits the environment: no remote inspector for a
  // player's build, whatever the session exports.
  g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
  g_unsetenv("WEBKIT_INSPECTOR_SERVER");
#endif
  // Without a render node the web view's GPU-buffer path falls back to
  // copying every frame through software GL: twice the CPU and memory of
  // its plain path, for the same picture. A session's own choice stands.
  if (!hayNodoDeRender("/dev/dri")) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  g_set_prgname("varnoth");
  g_set_application_name(arranque_.configuracion.producto.c_str());
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* pantalla = g_getenv("DISPLAY");
    throw std::runtime_error(std::string("no se pudo abrir la pantalla (DISPLAY=") +
                             (pantalla ? pantalla : "sin definir") + ")");
  }
  perfil_ = perfilDeUsuario();
  auto instancia = InstanciaUnica::tomar(perfil_->datos, [this] { traerAlFrente(); });
  if (!instancia) return false;
  instancia_.emplace(std::move(*instancia));
  bucle_.reset(g_main_loop_new(nullptr, FALSE));
  // Closing through the session or a terminal ends like closing the window.
  for (int senal : {SIGTERM, SIGINT, SIGHUP}) {
    senales_.emplace_back(g_unix_signal_add(
        senal,
        +[](gpointer yo) -> gboolean {
          static_cast<CascaraGtk*>(yo)->salir(0);
          return G_SOURCE_CONTINUE;
        },
        this));
  }
  return true;
}

Propio<WebKitWebContext> CascaraGtk::crearContexto() {
  // A profile that can't keep progress is not opened at all (the web view
  // would empty it); the page runs on memory, handed what the disk held.
  auto datos = Propio<WebKitWebsiteDataManager>::adoptar(
      !proteccion_.persistente ? webkit_website_data_manager_new_ephemeral()
      : perfil_->cache         ? webkit_website_data_manager_new("base-data-directory", perfil_->datos.c_str(),
                                                                 "base-cache-directory", perfil_->cache->c_str(), nullptr)
                       : webkit_website_data_manager_new("base-data-directory", perfil_->datos.c_str(), nullptr));
  auto contexto = Propio<WebKitWebContext>::adoptar(webkit_web_context_new_with_website_data_manager(datos.get()));
  webkit_web_context_set_cache_model(contexto.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // The handler keeps its share of the document decoded ahead (whose table
  // lives in the configuration, which outlives the context).
  webkit_web_context_register_uri_scheme(
      contexto.get(), esquema, servirPedido, new std::shared_ptr<DocumentoAnticipado>(anticipado_),
      +[](gpointer dato) { delete static_cast<std::shared_ptr<DocumentoAnticipado>*>(dato); });
  // The room server's own certificate, when one is set (the tests' server).
  if (const auto confianza = confianzaDesde(g_getenv("VARNOTH_CERTIFICADO"), g_getenv("VARNOTH_SALA"))) {
    GError* error = nullptr;
    auto certificado =
        Propio<GTlsCertificate>::adoptar(g_tls_certificate_new_from_file(confianza->archivo.c_str(), &error));
    if (!certificado) {
      const std::string motivo = error ? error->message : "ilegible";
      g_clear_error(&error);
      throw std::runtime_error("no se puede leer el certificado " + confianza->archivo + ": " + motivo);
    }
    webkit_web_context_allow_tls_certificate_for_host(contexto.get(), certificado.get(), confianza->host.c_str());
  }
  // A secure context: the page gets local storage, clipboard and the rest.
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(contexto.get()),
                                                        esquema);
  return contexto;
}

Propio<WebKitUserContentManager> CascaraGtk::crearContenido(const std::vector<std::string>& guiones) {
  auto contenido = Propio<WebKitUserContentManager>::adoptar(webkit_user_content_manager_new());
  // The bridge first, then the injected scripts in their order, all before
  // the document's own script.
  if (!proteccion_.persistente) {
    agregarGuion(contenido.get(), guionSinDisco(proteccion_), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
  }
  agregarGuion(contenido.get(), std::string(incrustado::puente()), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
  for (const std::string& g : guiones) agregarGuion(contenido.get(), g, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
  if (const char* previo = guionPrevioDePrueba()) {
    agregarGuion(contenido.get(), leerArchivo(previo), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
  }
  if (const char* prueba = guionDePrueba()) {
    agregarGuion(contenido.get(), leerArchivo(prueba), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END);
    // The test script's reports, one line each on standard output.
    conexiones_.emplace_back(contenido.get(), "script-message-received::prueba",
                             G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* resultado, gpointer) {
                               char* texto = jsc_value_to_string(webkit_javascript_result_get_js_value(resultado));
                               std::printf("prueba: %s\n", texto ? texto : "");
                               std::fflush(stdout);
                               g_free(texto);
                             }),
                             nullptr);
    webkit_user_content_manager_register_script_message_handler(contenido.get(), "prueba");
  }
  conexiones_.emplace_back(contenido.get(), "script-message-with-reply-received::varnoth",
                           G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* valor,
                                          WebKitScriptMessageReply* respuesta, gpointer yo) -> gboolean {
                             static_cast<CascaraGtk*>(yo)->atenderMensaje(valor, respuesta);
                             return TRUE;
                           }),
                           this);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenido.get(), "varnoth", nullptr);
  return contenido;
}

void CascaraGtk::atenderMensaje(JSCValue* valor, WebKitScriptMessageReply* respuesta) {
  // Refused unread when far too long, before even copying it out of the page.
  std::string mensaje;
  if (jsc_value_is_string(valor)) {
    char* crudo = jsc_value_to_string(valor);
    mensaje = crudo ? crudo : "";
    g_free(crudo);
  }
  auto llamada = std::make_shared<Llamada>(std::move(mensaje), jsc_value_get_context(valor), respuesta);
  if (!obrero_ || !ventana_) {
    llamada->responder(rechazo("la ventana se está cerrando"));
    return;
  }
  // Commands run on the worker, so that each window operation can be posted
  // to the loop and waited for while the window manager answers. The task
  // hands its share of the call back to the loop with the reply.
  Obrero::Tarea tarea = [this, llamada]() mutable {
    Contexto contexto{ventanaOps_, arranque_.estado, *this, std::cerr};
    std::string texto = atender(llamada->mensaje(), contexto);
    encolarEnBucle([llamada = std::move(llamada), texto = std::move(texto)] { llamada->responder(texto); });
  };
  if (!obrero_->encargar(tarea)) llamada->responder(rechazo("demasiados comandos en espera"));
}

Propio<WebKitSettings> CascaraGtk::crearAjustes() const {
  auto a = Propio<WebKitSettings>::adoptar(webkit_settings_new());
  webkit_settings_set_enable_webgl(a.get(), TRUE);
  webkit_settings_set_enable_developer_extras(a.get(), FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(a.get(), FALSE);
  // The document fetches nothing from the network by itself: no speculative
  // connections on its behalf either.
  WebKitFeatureList* rasgos = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(rasgos); ++i) {
    WebKitFeature* f = webkit_feature_list_get(rasgos, i);
    const std::string id = webkit_feature_get_identifier(f);
    if (id == "LinkPreconnect" || id == "LinkPreconnectEarlyHints" || id == "LinkPrefetch" || id == "LinkDNSPrefetch" ||
        id == "LinkPreload") {
      webkit_settings_set_feature_enabled(a.get(), f, FALSE);
    }
  }
  webkit_feature_list_unref(rasgos);
  return a;
}

void CascaraGtk::crearVentana(const ConfigVentana& c, const std::vector<std::string>& guiones) {
  obrero_ = std::make_unique<Obrero>(comandosEnEspera);
  proteccion_ = protegerPerfil(rutasDe(perfil_->datos));
  Propio<WebKitWebContext> contexto = crearContexto();
  Propio<WebKitUserContentManager> contenido = crearContenido(guiones);
  Propio<WebKitSettings> ajustes = crearAjustes();
  GtkWidget* vista =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto.get(), "user-content-manager",
                              contenido.get(), "settings", ajustes.get(), nullptr));
  if (!vista) throw std::runtime_error("no se pudo crear la vista web");
  // Until the window holds it, the floating view is ours to sink and drop.
  g_object_ref_sink(vista);
  auto vistaPropia = Propio<GtkWidget>::adoptar(vista);
  // The page's night colour from the first moment, not white until it paints.
  const GdkRGBA noche{7 / 255.0, 14 / 255.0, 34 / 255.0, 1.0};
  webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(vista), &noche);
  conexiones_.emplace_back(vista, "decide-policy", G_CALLBACK(decidir), nullptr);
  conexiones_.emplace_back(vista, "permission-request", G_CALLBACK(permiso), nullptr);
  conexiones_.emplace_back(vista, "context-menu",
                           G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                          gpointer) -> gboolean { return TRUE; }),
                           nullptr);
  // A print dialog would be modal over the game and outlive a closing request.
  conexiones_.emplace_back(
      vista, "print", G_CALLBACK(+[](WebKitWebView*, WebKitPrintOperation*, gpointer) -> gboolean { return TRUE; }),
      nullptr);
  conexiones_.emplace_back(vista, "web-process-terminated",
                           G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason motivo, gpointer yo) {
                             if (motivo == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
                             static_cast<CascaraGtk*>(yo)->fallar(motivo == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                                                                      ? "la página superó el límite de memoria"
                                                                      : "el proceso de la página se detuvo");
                           }),
                           this);

  ventana_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!ventana_) throw std::runtime_error("no se pudo crear la ventana");
  GtkWindow* w = GTK_WINDOW(ventana_);
  gtk_window_set_title(w, c.titulo.c_str());
  gtk_widget_set_name(ventana_, c.etiqueta.c_str());
  gtk_window_set_default_size(w, static_cast<int>(c.ancho), static_cast<int>(c.alto));
  GdkGeometry minimo{};
  minimo.min_width = static_cast<int>(c.anchoMinimo);
  minimo.min_height = static_cast<int>(c.altoMinimo);
  gtk_window_set_geometry_hints(w, nullptr, &minimo, GDK_HINT_MIN_SIZE);
  if (c.centrada) gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(w, c.redimensionable);
  gtk_window_set_decorated(w, c.decorada);
  gtk_window_set_deletable(w, c.cerrable);
  gtk_window_set_keep_above(w, c.siempreEncima);
  gtk_window_set_skip_taskbar_hint(w, c.ocultaEnBarra);
  gtk_window_set_accept_focus(w, c.tomaFoco);
  ponerIconos(w);
  gtk_container_add(GTK_CONTAINER(ventana_), vista);
  conexiones_.emplace_back(ventana_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer yo) {
                             auto* self = static_cast<CascaraGtk*>(yo);
                             self->ventana_ = nullptr;
                             g_main_loop_quit(self->bucle_.get());
                           }),
                           this);
  ventanaOps_.adoptar(w);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vista), (std::string(origen) + c.direccion).c_str());
  if (c.visible) {
    gtk_widget_show_all(ventana_);
    gtk_window_present(w);
  }
}

int CascaraGtk::ejecutar() {
  g_main_loop_run(bucle_.get());
  // The window is gone or going: commands not started are dropped here (the
  // page is closing), the one under way finds no window and ends at once.
  // Until it has, the loop's queue is served, so its waits come back.
  for (auto& t : obrero_->cerrar()) t = nullptr;
  if (ventana_) gtk_widget_destroy(std::exchange(ventana_, nullptr));
  while (!obrero_->libre()) {
    correrPendientes();
    g_usleep(1000);
  }
  obrero_->unir();
  correrPendientes();
  // Our hold on the view goes, so that its page closes and storage is
  // written out; what the run leaves becomes the copy kept aside.
  conexiones_.clear();
  for (int i = 0; i < 50 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
  if (proteccion_.persistente) resguardar(rutasDe(perfil_->datos));
  if (fallo_) throw ErrorEnMarcha(*fallo_);
  return codigo_;
}

bool CascaraGtk::enVerificacion() const { return arranque_.interruptores.verificar; }

void CascaraGtk::salir(int codigo) {
  enBucle([&] {
    codigo_ = codigo;
    if (ventana_) gtk_widget_destroy(std::exchange(ventana_, nullptr));
    if (bucle_) g_main_loop_quit(bucle_.get());
  });
}

void CascaraGtk::fallar(const std::string& motivo) {
  fallo_ = motivo;
  if (ventana_) gtk_widget_destroy(std::exchange(ventana_, nullptr));
  if (bucle_) g_main_loop_quit(bucle_.get());
}

void CascaraGtk::traerAlFrente() {
  if (ventana_) gtk_window_present_with_time(GTK_WINDOW(ventana_), GDK_CURRENT_TIME);
}

}  // namespace varnoth::gtk

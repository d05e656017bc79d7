#include "cascara_gtk.hpp"

#include <glib-unix.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "../incrustado.hpp"
#include "../puente.hpp"
#include "../recursos.hpp"
#include "hilo_principal.hpp"
#include "iconos.hpp"
#include "perfil.hpp"

namespace varnoth::gtk {

namespace {

// Test-only: a script file injected after the document's own, with a
// message handler "prueba" whose posts are printed on standard output.
// Nothing in the game sets it; the desktop tests and the benchmark do.
const char* guionDePrueba() { return g_getenv("VARNOTH_PRUEBA_GUION"); }

std::string leerArchivo(const char* ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) throw std::runtime_error(std::string("no se puede leer el guion de prueba ") + ruta);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void agregarGuion(WebKitUserContentManager* contenido, const std::string& codigo, WebKitUserScriptInjectionTime cuando) {
  WebKitUserScript* guion = webkit_user_script_new(codigo.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, cuando,
                                                   nullptr, nullptr);
  webkit_user_content_manager_add_script(contenido, guion);
  webkit_user_script_unref(guion);
}

bool esNuestra(const char* uri) {
  return uri && g_str_has_prefix(uri, "varnoth:");
}

// Navigation stays on the embedded document; web links open in the
// system's browser instead of replacing the game.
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

}  // namespace

CascaraGtk::CascaraGtk(const Arranque& arranque) : arranque_(arranque) {}

CascaraGtk::~CascaraGtk() {
  if (bucle_) g_main_loop_unref(bucle_);
}

void CascaraGtk::iniciar() {
  fijarHiloPrincipal();
  g_set_prgname("varnoth");
  g_set_application_name(arranque_.configuracion.producto.c_str());
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* pantalla = g_getenv("DISPLAY");
    throw std::runtime_error(std::string("no se pudo abrir la pantalla (DISPLAY=") + (pantalla ? pantalla : "sin definir") +
                             ")");
  }
  bucle_ = g_main_loop_new(nullptr, FALSE);
  // Closing through the session or a terminal ends like closing the window.
  for (int senal : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(senal, +[](gpointer yo) -> gboolean {
      static_cast<CascaraGtk*>(yo)->salir(0);
      return G_SOURCE_REMOVE;
    }, this);
  }
}

WebKitWebContext* CascaraGtk::crearContexto() {
  const Perfil perfil = perfilDeUsuario();
  WebKitWebsiteDataManager* datos = webkit_website_data_manager_new(
      "base-data-directory", perfil.datos.c_str(), "base-cache-directory", perfil.cache.c_str(), nullptr);
  WebKitWebContext* contexto = webkit_web_context_new_with_website_data_manager(datos);
  g_object_unref(datos);
  webkit_web_context_set_cache_model(contexto, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(
      contexto, esquema,
      +[](WebKitURISchemeRequest* pedido, gpointer yo) { static_cast<CascaraGtk*>(yo)->servirPedido(pedido); }, this,
      nullptr);
  // A secure context: the page gets local storage, clipboard and the rest.
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(contexto), esquema);
  return contexto;
}

void CascaraGtk::servirPedido(WebKitURISchemeRequest* pedido) {
  const char* ruta = webkit_uri_scheme_request_get_path(pedido);
  try {
    auto respuesta = servir(arranque_.configuracion.recursos, ruta ? ruta : "");
    if (!respuesta) throw std::runtime_error(std::string("no existe ") + (ruta ? ruta : ""));
    auto* cuerpo = new std::string(std::move(respuesta->cuerpo));
    GBytes* bytes = g_bytes_new_with_free_func(cuerpo->data(), cuerpo->size(),
                                               +[](gpointer p) { delete static_cast<std::string*>(p); }, cuerpo);
    GInputStream* flujo = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* r = webkit_uri_scheme_response_new(flujo, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_content_type(r, respuesta->tipo.c_str());
    webkit_uri_scheme_request_finish_with_response(pedido, r);
    g_object_unref(r);
    g_object_unref(flujo);
    g_bytes_unref(bytes);
  } catch (const std::exception& e) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, e.what());
    webkit_uri_scheme_request_finish_error(pedido, error);
    g_error_free(error);
  }
}

WebKitUserContentManager* CascaraGtk::crearContenido(const std::vector<std::string>& guiones) {
  WebKitUserContentManager* contenido = webkit_user_content_manager_new();
  // The bridge first, then the injected scripts in their order, all before
  // the document's own script.
  agregarGuion(contenido, std::string(incrustado::puente()), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
  for (const std::string& g : guiones) agregarGuion(contenido, g, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
  if (const char* prueba = guionDePrueba()) {
    agregarGuion(contenido, leerArchivo(prueba), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END);
    // The test script's reports, one line each on standard output.
    g_signal_connect(contenido, "script-message-received::prueba",
                     G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* resultado, gpointer) {
                       char* texto = jsc_value_to_string(webkit_javascript_result_get_js_value(resultado));
                       std::printf("prueba: %s\n", texto ? texto : "");
                       std::fflush(stdout);
                       g_free(texto);
                     }),
                     nullptr);
    webkit_user_content_manager_register_script_message_handler(contenido, "prueba");
  }
  g_signal_connect(contenido, "script-message-with-reply-received::varnoth",
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* valor, WebKitScriptMessageReply* respuesta,
                                  gpointer yo) -> gboolean {
                     static_cast<CascaraGtk*>(yo)->atenderMensaje(valor, respuesta);
                     return TRUE;
                   }),
                   this);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenido, "varnoth", nullptr);
  return contenido;
}

void CascaraGtk::atenderMensaje(JSCValue* valor, WebKitScriptMessageReply* respuesta) {
  char* crudo = jsc_value_to_string(valor);
  std::string mensaje = crudo ? crudo : "";
  g_free(crudo);
  JSCContext* js = JSC_CONTEXT(g_object_ref(jsc_value_get_context(valor)));
  webkit_script_message_reply_ref(respuesta);
  ++enCurso_;
  // Commands run off the loop, so that each window operation can be posted
  // to it and waited for while the window manager answers.
  std::thread([this, mensaje = std::move(mensaje), js, respuesta] {
    Contexto contexto{ventanaOps_, arranque_.estado, *this, std::cerr};
    auto* texto = new std::string(atender(mensaje, contexto));
    struct Envio {
      JSCContext* js;
      WebKitScriptMessageReply* respuesta;
      std::string* texto;
      std::atomic<int>* enCurso;
    };
    g_main_context_invoke(nullptr, +[](gpointer p) -> gboolean {
      auto* e = static_cast<Envio*>(p);
      JSCValue* v = jsc_value_new_string(e->js, e->texto->c_str());
      webkit_script_message_reply_return_value(e->respuesta, v);
      g_object_unref(v);
      webkit_script_message_reply_unref(e->respuesta);
      g_object_unref(e->js);
      delete e->texto;
      --*e->enCurso;
      delete e;
      return G_SOURCE_REMOVE;
    }, new Envio{js, respuesta, texto, &enCurso_});
  }).detach();
}

WebKitSettings* CascaraGtk::crearAjustes() const {
  WebKitSettings* a = webkit_settings_new();
  webkit_settings_set_enable_webgl(a, TRUE);
  webkit_settings_set_enable_developer_extras(a, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(a, FALSE);
  return a;
}

void CascaraGtk::crearVentana(const ConfigVentana& c, const std::vector<std::string>& guiones) {
  WebKitWebContext* contexto = crearContexto();
  WebKitUserContentManager* contenido = crearContenido(guiones);
  WebKitSettings* ajustes = crearAjustes();
  GtkWidget* vista = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "user-content-manager",
                                             contenido, "settings", ajustes, nullptr));
  g_object_unref(ajustes);
  g_object_unref(contenido);
  g_object_unref(contexto);
  if (!vista) throw std::runtime_error("no se pudo crear la vista web");
  g_signal_connect(vista, "decide-policy", G_CALLBACK(decidir), nullptr);
  g_signal_connect(vista, "permission-request", G_CALLBACK(permiso), nullptr);
  g_signal_connect(vista, "context-menu", G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                                          WebKitHitTestResult*, gpointer) -> gboolean { return TRUE; }),
                   nullptr);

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
  g_signal_connect(ventana_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer yo) {
                     auto* self = static_cast<CascaraGtk*>(yo);
                     self->ventana_ = nullptr;
                     g_main_loop_quit(self->bucle_);
                   }), this);
  ventanaOps_.adoptar(w);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vista), (std::string(esquema) + "://localhost/" + c.direccion).c_str());
  if (c.visible) {
    gtk_widget_show_all(ventana_);
    gtk_window_present(w);
  }
}

int CascaraGtk::ejecutar() {
  g_main_loop_run(bucle_);
  // Let commands still under way post their replies before the shell goes.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (enCurso_ > 0 && std::chrono::steady_clock::now() < fin) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return codigo_;
}

bool CascaraGtk::enVerificacion() const { return arranque_.interruptores.verificar; }

void CascaraGtk::salir(int codigo) {
  enBucle([&] {
    codigo_ = codigo;
    if (ventana_) gtk_widget_destroy(ventana_);
    if (bucle_) g_main_loop_quit(bucle_);
  });
}

}  // namespace varnoth::gtk

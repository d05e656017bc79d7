// The floor of the start-up bench: a bare web view in a window of the game's
// size that loads a one-canvas page and prints "pagina: listo" on standard
// output after the page's second animation frame. Given a file, it loads that
// page instead, which reports through the same handler. It opens its profile the
// way the game does (data and cache folders from the XDG variables), so
// both pay for the same profile creation and share the same caches.
#include <glib.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "configuracion.hpp"
#include "graficos.hpp"

namespace {

constexpr const char* pagina = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%;background:#070e22}canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas id="lienzo"></canvas><script>
const c = document.getElementById("lienzo");
c.width = innerWidth; c.height = innerHeight;
const g = c.getContext("2d");
g.fillStyle = "#1d2b4f"; g.fillRect(0, 0, c.width, c.height);
requestAnimationFrame(() => requestAnimationFrame(() =>
  window.webkit.messageHandlers.pagina.postMessage(String(performance.now()))));
</script></body></html>)";

std::string carpeta(const char* base) {
  gchar* ruta = g_build_filename(base, "pagina-sola", nullptr);
  std::string r = ruta;
  g_free(ruta);
  g_mkdir_with_parents(r.c_str(), 0700);
  return r;
}

void recibido(WebKitUserContentManager*, WebKitJavascriptResult* resultado, gpointer) {
  char* texto = jsc_value_to_string(webkit_javascript_result_get_js_value(resultado));
  std::printf("pagina: listo %s\n", texto ? texto : "");
  std::fflush(stdout);
  g_free(texto);
}

}  // namespace

int main(int argc, char** argv) {
  // The same frame path as the game's window on this machine.
  if (!varnoth::hayNodoDeRender("/dev/dri")) g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "pagina_sola: no se pudo abrir la pantalla\n");
    return 1;
  }
  const std::string datos = carpeta(g_get_user_data_dir());
  const std::string cache = carpeta(g_get_user_cache_dir());
  WebKitWebsiteDataManager* gestor = webkit_website_data_manager_new("base-data-directory", datos.c_str(),
                                                                     "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* contexto = webkit_web_context_new_with_website_data_manager(gestor);
  g_object_unref(gestor);
  webkit_web_context_set_cache_model(contexto, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  WebKitUserContentManager* contenido = webkit_user_content_manager_new();
  g_signal_connect(contenido, "script-message-received::pagina", G_CALLBACK(recibido), nullptr);
  webkit_user_content_manager_register_script_message_handler(contenido, "pagina");
  WebKitSettings* ajustes = webkit_settings_new();
  webkit_settings_set_enable_webgl(ajustes, TRUE);
  GtkWidget* vista = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto, "user-content-manager",
                                             contenido, "settings", ajustes, nullptr));
  g_object_unref(ajustes);
  g_object_unref(contenido);
  g_object_unref(contexto);

  const varnoth::ConfigVentana tamano;
  GtkWidget* ventana = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(ventana), static_cast<int>(tamano.ancho), static_cast<int>(tamano.alto));
  gtk_container_add(GTK_CONTAINER(ventana), vista);
  g_signal_connect(ventana, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gchar* propia = nullptr;
  if (argc > 1 && !g_file_get_contents(argv[1], &propia, nullptr, nullptr)) {
    std::fprintf(stderr, "pagina_sola: no se pudo leer %s\n", argv[1]);
    return 1;
  }
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(vista), propia ? propia : pagina, "about:blank");
  g_free(propia);
  gtk_widget_show_all(ventana);
  gtk_window_present(GTK_WINDOW(ventana));
  // SIGTERM from the bench ends the process; nothing here needs a clean exit.
  gtk_main();
  return 0;
}

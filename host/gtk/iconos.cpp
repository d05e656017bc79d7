#include "iconos.hpp"

#include <string_view>

#include "../incrustado.hpp"

namespace varnoth::gtk {

namespace {

GdkPixbuf* imagen(std::string_view png) {
  GdkPixbufLoader* cargador = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!cargador) return nullptr;
  GdkPixbuf* r = nullptr;
  if (gdk_pixbuf_loader_write(cargador, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
      gdk_pixbuf_loader_close(cargador, nullptr)) {
    r = gdk_pixbuf_loader_get_pixbuf(cargador);
    if (r) g_object_ref(r);
  }
  g_object_unref(cargador);
  return r;
}

}  // namespace

void ponerIconos(GtkWindow* ventana) {
  GList* lista = nullptr;
  for (std::string_view png : {incrustado::icono16(), incrustado::icono32(), incrustado::icono128(), incrustado::icono256()}) {
    if (GdkPixbuf* p = imagen(png)) lista = g_list_append(lista, p);
  }
  // A missing or broken picture only costs the icon, never the window.
  if (lista) {
    gtk_window_set_icon_list(ventana, lista);
    gtk_window_set_default_icon_list(lista);
  }
  g_list_free_full(lista, g_object_unref);
}

}  // namespace varnoth::gtk

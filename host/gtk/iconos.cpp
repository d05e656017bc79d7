#include "iconos.hpp"

#include <string_view>

#include "../incrustado.hpp"
#include "propio.hpp"

namespace varnoth::gtk {

namespace {

Propio<GdkPixbuf> imagen(std::string_view png) {
  auto cargador = Propio<GdkPixbufLoader>::adoptar(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!cargador) return {};
  if (!gdk_pixbuf_loader_write(cargador.get(), reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) ||
      !gdk_pixbuf_loader_close(cargador.get(), nullptr)) {
    return {};
  }
  return Propio<GdkPixbuf>::compartir(gdk_pixbuf_loader_get_pixbuf(cargador.get()));
}

}  // namespace

void ponerIconos(GtkWindow* ventana) {
  GList* lista = nullptr;
  for (std::string_view png :
       {incrustado::icono16(), incrustado::icono32(), incrustado::icono128(), incrustado::icono256()}) {
    // The list takes over each picture's reference, and frees them below.
    if (Propio<GdkPixbuf> p = imagen(png)) lista = g_list_append(lista, g_object_ref(p.get()));
  }
  // A missing or broken picture only costs the icon, never the window.
  if (lista) {
    gtk_window_set_icon_list(ventana, lista);
    gtk_window_set_default_icon_list(lista);
  }
  g_list_free_full(lista, g_object_unref);
}

}  // namespace varnoth::gtk

// The application icon in its four sizes, linked into the executable.
#pragma once

#include <gtk/gtk.h>

namespace varnoth::gtk {

void ponerIconos(GtkWindow* ventana);

}  // namespace varnoth::gtk

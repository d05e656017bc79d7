// The Linux shell: a GTK window holding a WebKitGTK web view that is served
// the asset table on a private secure scheme.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <string>
#include <vector>

#include "../arranque.hpp"
#include "../ventana.hpp"
#include "ventana_gtk.hpp"

namespace varnoth::gtk {

class CascaraGtk : public Cascara, public Aplicacion {
 public:
  explicit CascaraGtk(const Arranque& arranque);
  ~CascaraGtk() override;

  void iniciar() override;
  void crearVentana(const ConfigVentana& ventana, const std::vector<std::string>& guiones) override;
  int ejecutar() override;

  bool enVerificacion() const override;
  void salir(int codigo) override;

  // The scheme the document is served on.
  static constexpr const char* esquema = "varnoth";

 private:
  WebKitWebContext* crearContexto();
  WebKitUserContentManager* crearContenido(const std::vector<std::string>& guiones);
  WebKitSettings* crearAjustes() const;
  void servirPedido(WebKitURISchemeRequest* pedido);
  void atenderMensaje(JSCValue* valor, WebKitScriptMessageReply* respuesta);

  const Arranque arranque_;  // its references outlive the shell
  VentanaGtk ventanaOps_;
  GtkWidget* ventana_ = nullptr;
  GMainLoop* bucle_ = nullptr;
  std::atomic<int> codigo_{0};
  std::atomic<int> enCurso_{0};  // commands still running on their threads
};

}  // namespace varnoth::gtk

// The Linux shell: a GTK window holding a WebKitGTK web view that is served
// the asset table on a private secure scheme.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../anticipado.hpp"
#include "../arranque.hpp"
#include "../obrero.hpp"
#include "../resguardo.hpp"
#include "../ventana.hpp"
#include "instancia.hpp"
#include "perfil.hpp"
#include "propio.hpp"
#include "ventana_gtk.hpp"

namespace varnoth::gtk {

class CascaraGtk : public Cascara, public Aplicacion {
 public:
  explicit CascaraGtk(const Arranque& arranque);
  ~CascaraGtk() override;

  bool iniciar() override;
  void crearVentana(const ConfigVentana& ventana, const std::vector<std::string>& guiones) override;
  int ejecutar() override;

  bool enVerificacion() const override;
  void salir(int codigo) override;

  // The scheme and the one origin the document is served on.
  static constexpr const char* esquema = "varnoth";
  static constexpr const char* origen = "varnoth://localhost/";

  // Commands waiting for the worker beyond this are refused at once.
  static constexpr std::size_t comandosEnEspera = 64;

 private:
  Propio<WebKitWebContext> crearContexto();
  Propio<WebKitUserContentManager> crearContenido(const std::vector<std::string>& guiones);
  Propio<WebKitSettings> crearAjustes() const;
  void atenderMensaje(JSCValue* valor, WebKitScriptMessageReply* respuesta);
  void fallar(const std::string& motivo);
  void traerAlFrente();

  const Arranque arranque_;  // its references outlive the shell
  VentanaGtk ventanaOps_;
  GtkWidget* ventana_ = nullptr;  // owned by GTK while shown; destroyed here
  std::unique_ptr<GMainLoop, void (*)(GMainLoop*)> bucle_{nullptr, g_main_loop_unref};
  std::optional<Perfil> perfil_;
  // shared with the web context's scheme handler, which may outlive the shell
  std::shared_ptr<DocumentoAnticipado> anticipado_;
  Proteccion proteccion_;
  std::optional<InstanciaUnica> instancia_;
  std::optional<std::string> cacheTemporal_;
  std::vector<Fuente> senales_;
  std::vector<Conexion> conexiones_;
  std::unique_ptr<Obrero> obrero_;
  std::atomic<int> codigo_{0};
  std::optional<std::string> fallo_;  // a mid-run failure, main thread only
};

}  // namespace varnoth::gtk

/*
 * Sets up TLS, the listening socket and the registry, then runs a set of event loops with one
 * thread each. The constructor does what can fail early: it finds or makes the certificate, binds
 * the port and prepares the context that connections share. correr then blocks its caller, which
 * serves the first loop, where accepting, signals and stopping take place; connections are dealt
 * out over all the loops. detener closes the rooms, allows a short grace period and stops the
 * loops, which lets correr join its threads.
 */
#include "servidor.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "certificado.hpp"
#include "sesion.hpp"

namespace varnoth::red {
namespace fs = std::filesystem;

namespace {
// A missing file and an empty one both give an empty string, and the caller treats either as no
// page.
std::string leerArchivo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return {};
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

Servidor::Servidor(Ajustes ajustes, std::ostream& avisos)
    : ajustes_(std::move(ajustes)),
      avisos_(avisos),
      contextos_([&] {
        // hardware_concurrency may return 0 when it cannot tell, hence the minimum of one loop.
        const unsigned n = ajustes_.hilos > 0 ? static_cast<unsigned>(ajustes_.hilos)
                                              : std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::unique_ptr<net::io_context>> v;
        for (unsigned k = 0; k < n; ++k) v.push_back(std::make_unique<net::io_context>(1));
        return v;
      }()),
      io_(*contextos_[0]),
      tls_(net::ssl::context::tls_server),
      aceptador_(io_),
      senales_(io_, SIGINT, SIGTERM) {
  // Both given or neither: a certificate works only with its own key.
  if (ajustes_.certificado.empty() != ajustes_.clave.empty())
    throw std::runtime_error("--certificado y --clave van juntos");
  if (ajustes_.certificado.empty()) {
    fs::create_directories(ajustes_.datos);
    ajustes_.certificado = (fs::path(ajustes_.datos) / "certificado.pem").string();
    ajustes_.clave = (fs::path(ajustes_.datos) / "clave.pem").string();
    // If either file is missing both are written anew, since a fresh certificate would not match
    // an old key.
    if (!fs::exists(ajustes_.certificado) || !fs::exists(ajustes_.clave)) {
      crearCertificadoPropio(ajustes_.certificado, ajustes_.clave);
      avisos_ << "varnoth-sala: creé un certificado propio para localhost en " << ajustes_.certificado
              << " (los navegadores lo aceptan solo si lo autorizás)\n";
    }
  }
  tls_.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 | net::ssl::context::no_sslv3 |
                   net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1 | net::ssl::context::single_dh_use);
  // idle connections give their TLS buffers back: most players are idle most of the time
  SSL_CTX_set_mode(tls_.native_handle(), SSL_MODE_RELEASE_BUFFERS);
  tls_.use_certificate_chain_file(ajustes_.certificado);
  tls_.use_private_key_file(ajustes_.clave, net::ssl::context::pem);

  const auto direccion = net::ip::make_address(ajustes_.direccion);
  const net::ip::tcp::endpoint punto(direccion, ajustes_.puerto);
  aceptador_.open(punto.protocol());
  aceptador_.set_option(net::socket_base::reuse_address(true));
  aceptador_.bind(punto);
  aceptador_.listen(net::socket_base::max_listen_connections);
  // With port 0 the system picks one, so the real number is read back here. It must be in the
  // settings before the default origins are built from them.
  puerto_ = aceptador_.local_endpoint().port();
  ajustes_.puerto = puerto_;

  auto contexto = std::make_shared<Contexto>();
  contexto->ajustes = ajustes_;
  contexto->origenes = ajustes_.origenes.empty() ? origenesPorOmision(ajustes_) : ajustes_.origenes;
  contexto->documento = leerArchivo(ajustes_.documento);
  if (contexto->documento.empty())
    avisos_ << "varnoth-sala: no encontré la página del juego en " << ajustes_.documento
            << "; / responde 404 (construila con make documento)\n";
  registro_ = std::make_unique<Registro>([this]() -> net::io_context& { return siguiente(); }, ajustes_.limites);
  contexto->registro = registro_.get();
  contexto_ = contexto;

  if (!ajustes_.salaDePrueba.empty()) {
    if (!sala::codigoValido(ajustes_.salaDePrueba))
      throw std::runtime_error("--sala-de-prueba necesita 8 caracteres de A-Z y 2-9 sin I ni O");
    sala::Forma forma;
    forma.opciones = {0, 4, 0};
    auto s = registro_->crearCon(ajustes_.salaDePrueba, forma);
    // No loop is running yet, so this is only queued; the heroes appear once correr starts.
    s->abrirDePrueba();
  }
}

Servidor::~Servidor() = default;

// Takes turns: with three loops the picks go 0, 1, 2, 0.
net::io_context& Servidor::siguiente() { return *contextos_[turno_++ % contextos_.size()]; }

void Servidor::aceptar() {
  // The new socket belongs to the loop picked here, but this handler runs on io_, the acceptor's
  // own loop, as does the code that sets deteniendo_.
  aceptador_.async_accept(siguiente(), [this](boost::system::error_code ec, Enchufe s) {
    if (deteniendo_) return;
    if (!ec) {
      s.set_option(net::ip::tcp::no_delay(true), ec);
      atenderConexion(std::move(s), tls_, contexto_);
    }
    // Accepts again after a failed accept too; only stopping ends the chain.
    aceptar();
  });
}

void Servidor::detener() {
  // Posted to io_ so the acceptor, the signals and deteniendo_ are touched from one thread. A
  // second call does nothing.
  net::post(io_, [this] {
    if (deteniendo_) return;
    deteniendo_ = true;
    boost::system::error_code ec;
    aceptador_.close(ec);
    senales_.cancel(ec);
    registro_->clausurarTodas();
    // the rooms say goodbye on their loops; whatever is still open after that is cut
    auto plazo = std::make_shared<net::steady_timer>(io_, std::chrono::seconds(2));
    // The handler holds plazo because a timer destroyed early would cancel its wait. apagando is
    // set before the loops stop, so rooms post nothing more to them.
    plazo->async_wait([this, plazo](const boost::system::error_code&) {
      apagando = true;
      for (auto& c : contextos_) c->stop();
    });
  });
}

void Servidor::correr() {
  senales_.async_wait([this](const boost::system::error_code& ec, int) {
    if (!ec) detener();
  });
  aceptar();
  std::vector<net::executor_work_guard<net::io_context::executor_type>> guardias;
  std::vector<std::thread> hilos;
  // Starts at 1 because the calling thread runs loop 0. The guards keep the other loops waiting
  // while they have no work; without them run would return at once.
  for (std::size_t k = 1; k < contextos_.size(); ++k) {
    guardias.push_back(net::make_work_guard(*contextos_[k]));
    hilos.emplace_back([c = contextos_[k].get()] { c->run(); });
  }
  io_.run();
  apagando = true;
  // The guards are still alive here, so stopping the loops is what makes each run return; joining
  // first could wait forever.
  for (auto& c : contextos_) c->stop();
  for (auto& h : hilos) h.join();
}

}  // namespace varnoth::red

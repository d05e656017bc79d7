// varnoth-sala-carga: many rooms of four walking heroes against a room server,
// checking that every hero state arrives, in order, and timing the relay.
// Used by the soak test (short) and by the benchmark (long, and against the
// Node reference relay). Exit code 1 when anything was lost or reordered.
#include <utility>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../red/agrupado.hpp"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using nlohmann::json;
using Reloj = std::chrono::steady_clock;
// Each thread runs its own loop, and a room's four clients share one: no strand,
// no loop shared by threads, so the client costs as little per message as it can.
using Ejecutor = net::io_context::executor_type;
using Enchufe = net::basic_stream_socket<tcp, Ejecutor>;
// Steps are written as whole masked frames into the server's write-combining
// layer: no write operation, no allocation per step, and the steps of one loop
// turn leave in one TLS record.
using Flujo = varnoth::red::Agrupado<ssl::stream<Enchufe>>;

namespace {

struct Opciones {
  // the server's address: loopback by default; another machine's when this
  // client runs apart, so that it takes none of the server's cores
  net::ip::address direccion = net::ip::make_address_v4("127.0.0.1");
  unsigned short puerto = 8443;
  int salas = 10;
  int porSala = 4;
  double ritmo = 20;  // hero actions per second per client
  double segundos = 5;
  int hilos = 4;
  int soloConexiones = 0;  // >0: open this many idle connections and hold them
  // >0: no fixed rate; each hero keeps this many steps not yet seen by all of
  // its room in flight, so the server runs saturated without queues growing
  int ventana = 0;
  int cpuDe = 0;  // a process whose CPU use over the timed run is reported
  // the cores the server and this client were given (taskset): on a shared
  // machine what other processes took of them goes beside the figures
  std::vector<int> nucleosServidor, nucleosCliente;
};

std::int64_t ahoraNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Reloj::now().time_since_epoch()).count();
}

// The sending side of one hero, read by the other three of its room.
struct Emisor {
  std::vector<std::int64_t> envios;
  std::atomic<std::size_t> cantidad{0};
};

struct Carga;

class Cliente : public std::enable_shared_from_this<Cliente> {
 public:
  Cliente(Carga& c, int sala, int indice);
  void empezar();
  void caminar();
  // Window mode: sends while fewer than `ventana` steps are unseen by the room.
  void reponer();
  // Rate mode: one step, called by its loop's pacemaker.
  void paso() {
    if (emisor.cantidad.load(std::memory_order_relaxed) < emisor.envios.size()) enviarPaso();
  }
  void unirse(const std::string& codigo) {
    net::post(ws_.get_executor(), [self = shared_from_this(), codigo] {
      self->codigo_ = codigo;
      self->conectar();
    });
  }

  int indice_;
  int yo_ = -1;
  std::vector<std::uint32_t> latencias;  // microseconds
  std::size_t recibidos = 0, perdidos = 0, desordenados = 0;
  std::vector<std::size_t> siguiente = std::vector<std::size_t>(4, 0);
  Emisor emisor;
  bool fallo = false;

 private:
  void conectar();
  void leer();
  void alMensaje();
  void escribirTexto(std::string m);
  void enviarPaso();
  std::size_t entregados() const;

  Carga& c_;
  int sala_;
  websocket::stream<Flujo> ws_;
  beast::flat_buffer buffer_;
  std::string codigo_;
  int turno_ = 0;
  int pos_ = 468;
  std::uint32_t azar_;  // the masks: a client's keys need not be strong, only varied
};

// One timer per loop paces all of its clients: the period is cut into slots of
// about a millisecond and each client sends on its own slot, so a loop wakes
// once per slot instead of once per step. How late each wake-up comes is kept:
// it is the part of the latency that is the machine's scheduling, not the relay.
struct Marcapasos {
  explicit Marcapasos(net::io_context& io) : reloj(io.get_executor()) {}
  void empezar(std::chrono::nanoseconds periodo, const std::atomic<bool>& andando);
  void latir(const std::atomic<bool>& andando);

  net::basic_waitable_timer<Reloj, net::wait_traits<Reloj>, Ejecutor> reloj;
  std::vector<std::vector<std::shared_ptr<Cliente>>> ranuras;
  std::chrono::nanoseconds paso{};
  Reloj::time_point proximo;
  std::size_t turno = 0;
  std::vector<std::uint32_t> retrasos;  // microseconds
};

struct Carga {
  Opciones o;
  std::vector<std::unique_ptr<net::io_context>> bucles;
  ssl::context tls{ssl::context::tls_client};
  std::vector<std::vector<std::shared_ptr<Cliente>>> salas;
  std::vector<std::unique_ptr<Marcapasos>> marcapasos;  // one per loop, rate mode only
  std::atomic<int> unidos{0}, fallidos{0};
  std::atomic<bool> andando{false};
  std::size_t capacidad = 0;
  // the first failure says why; the rest are only counted
  void fallar(const char* paso, const beast::error_code& ec) {
    if (fallidos++ == 0) std::fprintf(stderr, "primera conexión fallida (%s): %s\n", paso, ec.message().c_str());
  }
};

Cliente::Cliente(Carga& c, int sala, int indice)
    : indice_(indice),
      c_(c),
      sala_(sala),
      ws_(Flujo(
          ssl::stream<Enchufe>(c.bucles[static_cast<std::size_t>(sala) % c.bucles.size()]->get_executor(), c.tls))),
      azar_(static_cast<std::uint32_t>(sala) * 2654435761u + static_cast<std::uint32_t>(indice) * 40503u + 1u) {
  emisor.envios.resize(c.capacidad);
}

void Cliente::empezar() { conectar(); }

void Cliente::conectar() {
  auto self = shared_from_this();
  beast::get_lowest_layer(ws_).async_connect(tcp::endpoint(c_.o.direccion, c_.o.puerto), [self](beast::error_code ec) {
    if (ec) return self->c_.fallar("conectar", ec);
    beast::get_lowest_layer(self->ws_).set_option(tcp::no_delay(true), ec);
    self->ws_.next_layer().next_layer().async_handshake(ssl::stream_base::client, [self](beast::error_code ec) {
      if (ec) return self->c_.fallar("TLS", ec);
      self->ws_.set_option(websocket::stream_base::decorator(
          [](websocket::request_type& r) { r.set(beast::http::field::sec_websocket_protocol, "heroes-v2"); }));
      self->ws_.async_handshake("localhost", "/sala-2", [self](beast::error_code ec) {
        if (ec) return self->c_.fallar("WebSocket", ec);
        if (self->c_.o.soloConexiones > 0) {
          self->c_.unidos++;
          return self->leer();
        }
        json m = {{"olimpico", 1},  {"vista", 1},        {"cn", 1},
                  {"pelea", false}, {"nombre", "carga"}, {"heroe", "viajero"}};
        if (self->indice_ == 0) {
          m["tipo"] = "crear";
          m["filas"] = 9;
          m["columnas"] = 15;
          m["opciones"] = {{"minotauros", 0}, {"altares", 4}, {"espadas", 0}};
        } else {
          m["tipo"] = "entrar";
          m["codigo"] = self->codigo_;
        }
        self->escribirTexto(m.dump());
        self->leer();
      });
    });
  });
}

void Cliente::leer() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      if (self->c_.andando || self->yo_ < 0) self->fallo = true;
      return;
    }
    self->alMensaje();
    self->buffer_.consume(self->buffer_.size());
    self->leer();
  });
}

void Cliente::alMensaje() {
  const std::int64_t t = ahoraNs();
  if (ws_.got_binary()) {
    const auto* d = static_cast<const std::uint8_t*>(buffer_.data().data());
    if (buffer_.size() != 5) return;
    const int slot = d[1] & 3;
    const int pos = d[2] | (d[3] << 8);
    const auto& sala = c_.salas[sala_];
    if (slot >= static_cast<int>(sala.size())) return;
    Emisor& e = sala[static_cast<std::size_t>(slot)]->emisor;
    const std::size_t k = siguiente[slot]++;
    ++recibidos;
    // each hero walks 468 -> 469 -> 468 ...: the k-th state must show the k-th step
    if (pos != (k % 2 == 0 ? 469 : 468)) ++desordenados;
    if (k < e.cantidad.load(std::memory_order_acquire))
      latencias.push_back(static_cast<std::uint32_t>((t - e.envios[k % e.envios.size()]) / 1000));
    if (c_.o.ventana > 0) sala[static_cast<std::size_t>(slot)]->reponer();
    return;
  }
  const json m = json::parse(beast::buffers_to_string(buffer_.data()), nullptr, false);
  if (!m.is_object()) return;
  if (m["tipo"] == "inicio") {
    yo_ = m.value("yo", -1);
    turno_ = m.value("turno", 0);
    codigo_ = m.value("codigo", "");
    c_.unidos++;
    // the next of the room joins once this one sits, so slots follow the order
    const auto& sala = c_.salas[sala_];
    if (indice_ + 1 < static_cast<int>(sala.size())) sala[indice_ + 1]->unirse(codigo_);
  } else if (m["tipo"] == "error") {
    fallo = true;
    std::fprintf(stderr, "error de la sala: %s\n", m.dump().c_str());
  }
}

void Cliente::caminar() {
  if (c_.o.ventana > 0) net::post(ws_.get_executor(), [self = shared_from_this()] { self->reponer(); });
}

void Marcapasos::empezar(std::chrono::nanoseconds periodo, const std::atomic<bool>& andando) {
  paso = periodo / static_cast<long>(ranuras.size());
  proximo = Reloj::now() + paso;
  latir(andando);
}

// Slots whose time has passed while the loop was busy are all served, in
// order: a late loop catches up and the rate holds.
void Marcapasos::latir(const std::atomic<bool>& andando) {
  reloj.expires_at(proximo);
  reloj.async_wait([this, &andando](beast::error_code ec) {
    if (ec || !andando) return;
    const auto ahora = Reloj::now();
    retrasos.push_back(
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(ahora - proximo).count()));
    for (; proximo <= ahora; proximo += paso, ++turno)
      for (const auto& cl : ranuras[turno % ranuras.size()]) cl->paso();
    // a loop with few clients sleeps through its empty slots
    for (std::size_t k = 0; k < ranuras.size() && ranuras[turno % ranuras.size()].empty(); ++k, ++turno)
      proximo += paso;
    latir(andando);
  });
}

// A room's four clients share a thread, so the others' counters are read directly.
std::size_t Cliente::entregados() const {
  std::size_t menor = emisor.cantidad.load(std::memory_order_relaxed);
  for (const auto& otro : c_.salas[static_cast<std::size_t>(sala_)])
    if (otro.get() != this && yo_ >= 0) menor = std::min(menor, otro->siguiente[static_cast<std::size_t>(yo_)]);
  return menor;
}

void Cliente::reponer() {
  while (c_.andando &&
         emisor.cantidad.load(std::memory_order_relaxed) - entregados() < static_cast<std::size_t>(c_.o.ventana))
    enviarPaso();
}

void Cliente::enviarPaso() {
  const std::size_t k = emisor.cantidad.load(std::memory_order_relaxed);
  pos_ = pos_ == 468 ? 469 : 468;
  emisor.envios[k % emisor.envios.size()] = ahoraNs();
  emisor.cantidad.store(k + 1, std::memory_order_release);
  const char accion[4] = {static_cast<char>(turno_), 0, static_cast<char>(pos_ & 255), static_cast<char>(pos_ >> 8)};
  // xorshift32
  azar_ ^= azar_ << 13;
  azar_ ^= azar_ >> 17;
  azar_ ^= azar_ << 5;
  std::uint8_t mascara[4];
  std::memcpy(mascara, &azar_, 4);
  ws_.next_layer().anexarTrama(true, std::string_view(accion, 4), mascara);
}

// The join: one text message through the WebSocket's own write, before any step.
void Cliente::escribirTexto(std::string m) {
  auto datos = std::make_shared<std::string>(std::move(m));
  ws_.text(true);
  ws_.async_write(net::buffer(*datos), [self = shared_from_this(), datos](beast::error_code ec, std::size_t) {
    if (ec) self->fallo = true;
  });
}

// User plus system time of a process so far (0 when there is none to read).
double segundosDeCpu(int pid) {
  if (pid <= 0) return 0;
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return 0;
  char linea[1024] = {};
  const std::size_t n = std::fread(linea, 1, sizeof linea - 1, f);
  std::fclose(f);
  // the fields after the command name, which may hold spaces, start past its ')'
  const char* p = std::strrchr(linea, ')');
  if (!p || n == 0) return 0;
  unsigned long utime = 0, stime = 0;
  if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return 0;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Busy and stolen seconds of the listed cores so far, from /proc/stat.
struct Ocupacion {
  double ocupado = 0, robado = 0;
};
Ocupacion ocupacionDe(const std::vector<int>& nucleos) {
  Ocupacion o;
  if (nucleos.empty()) return o;
  std::FILE* f = std::fopen("/proc/stat", "r");
  if (!f) return o;
  char linea[512];
  const double tic = static_cast<double>(sysconf(_SC_CLK_TCK));
  while (std::fgets(linea, sizeof linea, f)) {
    int n = -1;
    unsigned long long v[8] = {};
    if (std::sscanf(linea, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &n, &v[0], &v[1], &v[2], &v[3], &v[4],
                    &v[5], &v[6], &v[7]) != 9)
      continue;
    if (std::find(nucleos.begin(), nucleos.end(), n) == nucleos.end()) continue;
    // user nice system irq softirq; idle, iowait and steal are not work done here
    o.ocupado += static_cast<double>(v[0] + v[1] + v[2] + v[5] + v[6]) / tic;
    o.robado += static_cast<double>(v[7]) / tic;
  }
  std::fclose(f);
  return o;
}

std::vector<int> listaDeNucleos(const std::string& texto) {
  std::vector<int> v;
  std::size_t desde = 0;
  while (desde < texto.size()) {
    const std::size_t coma = std::min(texto.find(',', desde), texto.size());
    const std::string trozo = texto.substr(desde, coma - desde);
    const std::size_t guion = trozo.find('-');
    const int a = std::stoi(trozo.substr(0, guion));
    const int b = guion == std::string::npos ? a : std::stoi(trozo.substr(guion + 1));
    for (int k = a; k <= b; ++k) v.push_back(k);
    desde = coma + 1;
  }
  return v;
}

double percentil(std::vector<std::uint32_t>& v, double p) {
  if (v.empty()) return 0;
  const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k] / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  Carga c;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string a = argv[k], v = argv[k + 1];
    if (a == "--direccion") {
      boost::system::error_code ec;
      c.o.direccion = net::ip::make_address(v, ec);
      if (ec) {
        std::cerr << "varnoth-sala-carga: --direccion necesita una dirección IP, no \"" << v << "\"\n";
        return 2;
      }
    } else if (a == "--puerto") c.o.puerto = static_cast<unsigned short>(std::stoi(v));
    else if (a == "--salas") c.o.salas = std::stoi(v);
    else if (a == "--por-sala") c.o.porSala = std::clamp(std::stoi(v), 2, 4);
    else if (a == "--ritmo") c.o.ritmo = std::stod(v);
    else if (a == "--segundos") c.o.segundos = std::stod(v);
    else if (a == "--hilos") c.o.hilos = std::stoi(v);
    else if (a == "--solo-conexiones") c.o.soloConexiones = std::stoi(v);
    else if (a == "--ventana") c.o.ventana = std::max(0, std::stoi(v));
    else if (a == "--cpu-de") c.o.cpuDe = std::stoi(v);
    else if (a == "--nucleos-servidor") c.o.nucleosServidor = listaDeNucleos(v);
    else if (a == "--nucleos-cliente") c.o.nucleosCliente = listaDeNucleos(v);
    else {
      std::cerr << "uso: varnoth-sala-carga [--direccion IP] --puerto P "
                   "[--salas N --por-sala 4 --ritmo 20 --segundos 5 --hilos 4 | --solo-conexiones N] "
                   "[--ventana W] [--cpu-de PID]\n";
      return 2;
    }
  }
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
  }
  c.tls.set_verify_mode(ssl::verify_none);
  // a window needs only the send times of the steps in flight (a ring)
  c.capacidad = c.o.ventana > 0 ? static_cast<std::size_t>(c.o.ventana)
                                : static_cast<std::size_t>(c.o.ritmo * c.o.segundos * 1.2 + 16);
  std::vector<net::executor_work_guard<Ejecutor>> guardias;
  std::vector<std::thread> hilos;
  for (int k = 0; k < std::max(1, c.o.hilos); ++k) {
    c.bucles.push_back(std::make_unique<net::io_context>(1));
    guardias.push_back(net::make_work_guard(*c.bucles.back()));
  }
  for (auto& b : c.bucles) hilos.emplace_back([io = b.get()] { io->run(); });
  auto parar = [&] {
    guardias.clear();
    for (auto& b : c.bucles) b->stop();
    for (auto& h : hilos)
      if (h.joinable()) h.join();
  };
  auto terminar = [&](int codigo) {
    parar();
    return codigo;
  };

  const auto inicio = Reloj::now();
  const int total = c.o.soloConexiones > 0 ? c.o.soloConexiones : c.o.salas * c.o.porSala;
  if (c.o.soloConexiones > 0) {
    c.salas.resize(static_cast<std::size_t>(c.o.soloConexiones));
    for (int k = 0; k < c.o.soloConexiones; ++k) {
      c.salas[k].push_back(std::make_shared<Cliente>(c, k, 0));
      c.salas[k][0]->empezar();
      // a few hundred handshakes under way at most: a server on one thread
      // answers them in turn, and a flood only overflows its backlog
      while (k + 1 - (c.unidos + c.fallidos) > 256 && Reloj::now() - inicio < std::chrono::seconds(120))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  } else {
    c.salas.resize(static_cast<std::size_t>(c.o.salas));
    for (int s = 0; s < c.o.salas; ++s)
      for (int k = 0; k < c.o.porSala; ++k) c.salas[s].push_back(std::make_shared<Cliente>(c, s, k));
    for (int s = 0; s < c.o.salas; ++s) {
      c.salas[s][0]->empezar();
      if (s % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // idle connections are counted as they come; a room run stops at its first failure
  while (c.unidos + c.fallidos < total && (c.o.soloConexiones > 0 || c.fallidos == 0) &&
         Reloj::now() - inicio < std::chrono::seconds(120))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double armado = std::chrono::duration<double>(Reloj::now() - inicio).count();
  std::printf("conexiones abiertas: %d de %d en %.1f s (fallidas %d)\n", c.unidos.load(), total, armado,
              c.fallidos.load());
  if (c.o.soloConexiones == 0 && c.unidos < total) return terminar(1);
  if (c.o.soloConexiones > 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(c.o.segundos));
    int vivas = 0;
    for (auto& s : c.salas) vivas += !s[0]->fallo;
    vivas -= c.fallidos;
    std::printf("conexiones sostenidas %.0f s: %d\n", c.o.segundos, vivas);
    return terminar(vivas == total ? 0 : 1);
  }

  if (c.o.ventana == 0) {
    // slots of about a millisecond; a room's four heroes a quarter period apart
    const auto periodo = std::chrono::nanoseconds(static_cast<long>(1e9 / c.o.ritmo));
    const std::size_t n = std::max<std::size_t>(4, static_cast<std::size_t>(periodo / std::chrono::milliseconds(1)));
    for (auto& b : c.bucles) {
      c.marcapasos.push_back(std::make_unique<Marcapasos>(*b));
      c.marcapasos.back()->ranuras.resize(n);
    }
    for (std::size_t s = 0; s < c.salas.size(); ++s)
      for (std::size_t k = 0; k < c.salas[s].size(); ++k)
        c.marcapasos[s % c.bucles.size()]->ranuras[(s * 7 + k * n / 4) % n].push_back(c.salas[s][k]);
    c.andando = true;
    for (std::size_t b = 0; b < c.bucles.size(); ++b)
      net::post(*c.bucles[b], [m = c.marcapasos[b].get(), periodo, &c] { m->empezar(periodo, c.andando); });
  }
  c.andando = true;
  const auto desde = Reloj::now();
  const double cpuServidor0 = segundosDeCpu(c.o.cpuDe), cpuPropia0 = segundosDeCpu(getpid());
  const Ocupacion deServidor0 = ocupacionDe(c.o.nucleosServidor), deCliente0 = ocupacionDe(c.o.nucleosCliente);
  for (auto& s : c.salas)
    for (auto& cl : s) cl->caminar();
  std::this_thread::sleep_for(std::chrono::duration<double>(c.o.segundos));
  c.andando = false;
  const double duracion = std::chrono::duration<double>(Reloj::now() - desde).count();
  const double cpuServidor = segundosDeCpu(c.o.cpuDe) - cpuServidor0, cpuPropia = segundosDeCpu(getpid()) - cpuPropia0;
  const Ocupacion deServidor1 = ocupacionDe(c.o.nucleosServidor), deCliente1 = ocupacionDe(c.o.nucleosCliente);
  for (std::size_t b = 0; b < c.marcapasos.size(); ++b)
    net::post(*c.bucles[b], [m = c.marcapasos[b].get()] { m->reloj.cancel(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // what is in flight arrives
  parar();

  std::size_t enviados = 0, recibidos = 0, perdidos = 0, desordenados = 0, fallos = 0;
  std::vector<std::uint32_t> latencias;
  for (auto& s : c.salas) {
    for (auto& cl : s) {
      enviados += cl->emisor.cantidad;
      recibidos += cl->recibidos;
      desordenados += cl->desordenados;
      fallos += cl->fallo;
      for (const auto& otro : s)
        if (otro != cl && otro->yo_ >= 0) {
          const std::size_t llego = cl->siguiente[static_cast<std::size_t>(otro->yo_)];
          const std::size_t mando = otro->emisor.cantidad;
          perdidos += mando > llego ? mando - llego : 0;
        }
      latencias.insert(latencias.end(), cl->latencias.begin(), cl->latencias.end());
    }
  }
  std::printf("acciones enviadas: %zu (%.0f/s)\n", enviados, enviados / duracion);
  std::printf("estados recibidos: %zu (%.0f/s)\n", recibidos, recibidos / duracion);
  std::printf("perdidos: %zu  desordenados: %zu  conexiones caídas: %zu\n", perdidos, desordenados, fallos);
  const double mediana = percentil(latencias, 0.5);
  const double p99 = percentil(latencias, 0.99);
  std::printf("latencia ms: mediana %.3f  p99 %.3f\n", mediana, p99);
  if (!c.marcapasos.empty()) {
    std::vector<std::uint32_t> retrasos;
    for (const auto& m : c.marcapasos) retrasos.insert(retrasos.end(), m->retrasos.begin(), m->retrasos.end());
    const double r50 = percentil(retrasos, 0.5), r99 = percentil(retrasos, 0.99);
    std::printf("retraso del reloj del cliente ms: mediana %.3f  p99 %.3f\n", r50, r99);
  }
  // how many cores each side used while timed: a side near its thread count is the limit
  if (c.o.cpuDe > 0) std::printf("cpu: servidor %.2f núcleos\n", cpuServidor / duracion);
  std::printf("cpu: cliente %.2f núcleos (%d hilos)\n", cpuPropia / duracion, c.o.hilos);
  // the rest of the given cores' work was other processes'
  auto ajenos = [&](const char* quien, const std::vector<int>& nucleos, Ocupacion a, Ocupacion b, double propio) {
    if (nucleos.empty()) return;
    std::printf("cpu: otros procesos en los %zu núcleos del %s %.2f núcleos (robados por el anfitrión %.2f)\n",
                nucleos.size(), quien, std::max(0.0, (b.ocupado - a.ocupado - propio) / duracion),
                (b.robado - a.robado) / duracion);
  };
  ajenos("servidor", c.o.nucleosServidor, deServidor0, deServidor1, cpuServidor);
  ajenos("cliente", c.o.nucleosCliente, deCliente0, deCliente1, cpuPropia);
  return perdidos == 0 && desordenados == 0 && fallos == 0 ? 0 : 1;
}

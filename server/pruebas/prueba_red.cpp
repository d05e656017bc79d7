// The real server on loopback, over TLS, as a browser or an operator meets it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "cliente_prueba.hpp"
#include "red/servidor.hpp"

using namespace varnoth;
using nlohmann::json;
using prueba::Cliente;
namespace fs = std::filesystem;

namespace {

fs::path carpetaTemporal(const char* nombre) {
  auto d = fs::temp_directory_path() / (std::string(nombre) + "-" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

void escribir(const fs::path& p, const std::string& t) { std::ofstream(p, std::ios::binary) << t; }

const json kCapacidades = {{"olimpico", 1}, {"vista", 1}, {"cn", 1}, {"pelea", true}};

json crear(const char* nombre) {
  json m = {{"tipo", "crear"},    {"nombre", nombre},
            {"heroe", "viajero"}, {"filas", 9},
            {"columnas", 15},     {"semilla", 0},
            {"tema", "olimpo"},   {"opciones", {{"minotauros", 0}, {"altares", 4}, {"espadas", 0}}},
            {"zeus", false}};
  m.update(kCapacidades);
  return m;
}
json entrar(const char* nombre, const std::string& codigo) {
  json m = {{"tipo", "entrar"}, {"nombre", nombre}, {"heroe", "griego"}, {"codigo", codigo}};
  m.update(kCapacidades);
  return m;
}
json volver(const std::string& codigo, const std::string& token) {
  json m = {{"tipo", "volver"}, {"codigo", codigo}, {"token", token}};
  m.update(kCapacidades);
  return m;
}
std::string paso(int turno, int op, int pos) {
  return {static_cast<char>(turno), static_cast<char>(op), static_cast<char>(pos & 255), static_cast<char>(pos >> 8)};
}

class Red : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    datos = carpetaTemporal("varnoth-sala-red");
    fs::create_directories(datos / "descargas");
    escribir(datos / "index.html", "<!doctype html><title>Varnoth</title>");
    escribir(datos / "descargas" / "Varnoth-Windows.exe", "MZ-programa");
    escribir(datos / "secreto.txt", "no debe salir");
    fs::create_symlink(datos / "secreto.txt", datos / "descargas" / "enlace.txt");
    red::Ajustes a;
    a.puerto = 0;
    a.datos = (datos / "tls").string();
    a.documento = (datos / "index.html").string();
    a.descargas = (datos / "descargas").string();
    a.hilos = 3;
    a.limites.tamanoMensaje = 4096;
    a.salaDePrueba = "PRUEBA23";
    servidor = new red::Servidor(a, std::cerr);
    hilo = new std::thread([] { servidor->correr(); });
  }
  static void TearDownTestSuite() {
    servidor->detener();
    hilo->join();
    delete hilo;
    delete servidor;
    fs::remove_all(datos);
  }
  static unsigned short puerto() { return servidor->puerto(); }

  static inline fs::path datos;
  static inline red::Servidor* servidor = nullptr;
  static inline std::thread* hilo = nullptr;
};

TEST_F(Red, LaPaginaYLasDescargasSeSirvenPorHttps) {
  const auto [estado, cuerpo] = prueba::pedirHttps(puerto(), "/");
  EXPECT_EQ(estado, 200u);
  EXPECT_EQ(cuerpo, "<!doctype html><title>Varnoth</title>");
  EXPECT_EQ(prueba::pedirHttps(puerto(), "/descargas/Varnoth-Windows.exe"),
            std::pair(200u, std::string("MZ-programa")));
  EXPECT_EQ(prueba::pedirHttps(puerto(), "/", prueba::http::verb::head).first, 200u);
  EXPECT_EQ(prueba::pedirHttps(puerto(), "/", prueba::http::verb::post).first, 405u);
}

TEST_F(Red, NingunaRutaSaleDeLaCarpetaDeDescargas) {
  for (const char* ruta : {"/descargas/../secreto.txt", "/descargas/..%2fsecreto.txt", "/descargas/%2e%2e/secreto.txt",
                           "/descargas/enlace.txt", "/descargas/.", "/descargas/", "/descargas/x/../../secreto.txt",
                           "/secreto.txt", "/descargas//etc/passwd", "/descargas/nada.exe"}) {
    const auto [estado, cuerpo] = prueba::pedirHttps(puerto(), ruta);
    EXPECT_EQ(estado, 404u) << ruta;
    EXPECT_EQ(cuerpo.find("no debe salir"), std::string::npos) << ruta;
  }
}

TEST_F(Red, ElExtremoDeSalasExigeRutaSubprotocoloYOrigen) {
  struct Caso {
    const char* ruta;
    const char* subprotocolo;
    const char* origen;
    unsigned estado;
  } casos[] = {
      {"/sala-2", "heroes-v2", "", 101},
      {"/sala-2", "otro, heroes-v2", "varnoth://localhost", 101},
      {"/sala-2", "heroes-v2", "https://localhost:8443", 403},
      {"/sala-2", "heroes-v2", "https://malicioso.example", 403},
      {"/sala-2", "heroes-v1", "", 400},
      {"/sala-2", "", "", 400},
      {"/sala-1", "heroes-v2", "", 404},
      {"/", "heroes-v2", "", 404},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(prueba::pedirMejora(puerto(), c.ruta, c.subprotocolo, c.origen), c.estado)
        << c.ruta << " " << c.subprotocolo << " " << c.origen;
    if (c.estado != 101) continue;
    Cliente cl(puerto());
    EXPECT_EQ(cl.conectar(c.ruta, c.subprotocolo, c.origen), 101u);
    EXPECT_EQ(cl.protocolo(), "heroes-v2");
  }
  // the server's own page, at the port it really listens on
  Cliente propio(puerto());
  EXPECT_EQ(propio.conectar("/sala-2", "heroes-v2", "https://localhost:" + std::to_string(puerto())), 101u);
}

TEST_F(Red, DosJugadoresSeVenCaminarYUnoVuelveConSuToken) {
  Cliente ana(puerto()), beto(puerto());
  ASSERT_EQ(ana.conectar(), 101u);
  ana.json(crear("Ana"));
  const auto inicio = ana.esperar("inicio");
  ASSERT_TRUE(inicio);
  const std::string codigo = (*inicio)["codigo"];
  EXPECT_TRUE(sala::codigoValido(codigo));
  const int turno = (*inicio)["turno"];

  ASSERT_EQ(beto.conectar(), 101u);
  beto.json(entrar("Beto", codigo));
  const auto suyo = beto.esperar("inicio");
  ASSERT_TRUE(suyo);
  EXPECT_EQ((*suyo)["yo"], 1);
  EXPECT_TRUE(ana.esperar("equipo", 2000, [](const json& e) { return e["jugadores"].size() == 2; }));

  beto.binario(paso(turno, 0, 469));
  beto.binario(paso(turno, 0, 470));
  for (int esperado : {469, 470}) {
    const auto b = ana.esperarBinario();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->size(), 5u);
    EXPECT_EQ((*b)[1] & 3, 1);
    EXPECT_EQ(static_cast<std::uint8_t>((*b)[2]) | (static_cast<std::uint8_t>((*b)[3]) << 8), esperado);
  }

  const std::string token = (*suyo)["token"];
  beto.cerrar();
  EXPECT_TRUE(ana.esperar("equipo", 2000, [](const json& e) { return e["jugadores"][1]["conectado"] == false; }));

  Cliente otra(puerto());
  ASSERT_EQ(otra.conectar(), 101u);
  otra.json(volver(codigo, token));
  const auto vuelta = otra.esperar("inicio");
  ASSERT_TRUE(vuelta);
  EXPECT_EQ((*vuelta)["motivo"], "volver");
  EXPECT_EQ((*vuelta)["partida"]["pos"], 470);
}

// Steps sent right behind the join, without waiting for "inicio": they are read
// only once the connection sits in its room, whether that room runs on the loop
// the connection was accepted on or on another one (three joiners over the
// server's three loops), and none is lost or glued to the join.
TEST_F(Red, LosPasosQueSiguenALaUnionLleganTodos) {
  Cliente ana(puerto());
  ASSERT_EQ(ana.conectar(), 101u);
  ana.json(crear("Ana"));
  const auto inicio = ana.esperar("inicio");
  ASSERT_TRUE(inicio);
  const std::string codigo = (*inicio)["codigo"];
  const int turno = (*inicio)["turno"];
  std::vector<std::unique_ptr<Cliente>> otros;
  for (int k = 1; k <= 3; ++k) {
    otros.push_back(std::make_unique<Cliente>(puerto()));
    Cliente& otro = *otros.back();
    ASSERT_EQ(otro.conectar(), 101u);
    otro.json(entrar("Otro", codigo));
    otro.binario(paso(turno, 0, 469));
    otro.binario(paso(turno, 0, 470));
    for (int esperado : {469, 470}) {
      const auto b = ana.esperarBinario();
      ASSERT_TRUE(b) << "lugar " << k << ", paso a " << esperado;
      EXPECT_EQ((*b)[1] & 3, k);
      EXPECT_EQ(static_cast<std::uint8_t>((*b)[2]) | (static_cast<std::uint8_t>((*b)[3]) << 8), esperado);
    }
  }
}

TEST_F(Red, CadaUnionMalaRecibeUnSoloErrorYElCierre) {
  struct Caso {
    std::string primero;
    bool binario;
    const char* motivo;
  } casos[] = {
      {"hola", false, "datos"},
      {R"({"tipo":"preparado","turno":0})", false, "datos"},
      {"\x01\x02\x03\x04", true, "datos"},
      {entrar("X", "ZZZZ9999").dump(), false, "inexistente"},
      {entrar("X", "zzzz").dump(), false, "inexistente"},
      {volver("ZZZZ9999", std::string(32, 'a')).dump(), false, "inexistente"},
      {volver("PRUEBA23", std::string(32, 'a')).dump(), false, "caducada"},
  };
  for (const auto& c : casos) {
    Cliente cl(puerto());
    ASSERT_EQ(cl.conectar(), 101u);
    c.binario ? cl.binario(c.primero) : cl.texto(c.primero);
    const auto r = cl.leer();
    ASSERT_TRUE(r) << c.primero;
    EXPECT_EQ(r->json(), (json{{"tipo", "error"}, {"motivo", c.motivo}})) << c.primero;
    EXPECT_FALSE(cl.leer(1000)) << c.primero;  // nothing after the error but the close
    EXPECT_TRUE(cl.cerrado()) << c.primero;
  }
}

TEST_F(Red, UnMensajeDemasiadoGrandeCortaLaConexionYLaSalaSigue) {
  Cliente ana(puerto()), beto(puerto());
  ASSERT_EQ(ana.conectar(), 101u);
  ana.json(crear("Ana"));
  const auto inicio = ana.esperar("inicio");
  ASSERT_TRUE(inicio);
  ASSERT_EQ(beto.conectar(), 101u);
  beto.json(entrar("Beto", (*inicio)["codigo"]));
  ASSERT_TRUE(beto.esperar("inicio"));
  ana.texto(std::string(5000, ' '));
  EXPECT_TRUE(ana.seCierra());
  EXPECT_TRUE(beto.esperar("equipo", 2000, [](const json& e) { return e["jugadores"][0]["conectado"] == false; }));
  beto.binario(paso(0, 0, 469));  // the room still answers the one who stayed
  beto.json({{"tipo", "rol"}, {"turno", 0}, {"id", 0}, {"marca", 1}});
  EXPECT_TRUE(beto.esperar("aviso"));
}

TEST_F(Red, LaSalaDePruebaTieneDosHeroesQueCaminan) {
  Cliente cl(puerto());
  ASSERT_EQ(cl.conectar(), 101u);
  cl.json(entrar("Windows", "PRUEBA23"));
  const auto inicio = cl.esperar("inicio");
  ASSERT_TRUE(inicio);
  EXPECT_GE((*inicio)["jugadores"].size(), 3u);
  std::set<int> quienes;
  for (int k = 0; k < 8; ++k) {
    const auto b = cl.esperarBinario(1500);
    ASSERT_TRUE(b);
    quienes.insert((*b)[1] & 3);
  }
  EXPECT_EQ(quienes, (std::set<int>{0, 1}));
}

TEST_F(Red, TramasAlAzarPorLaRedNoTumbanAlServidor) {
  std::mt19937 azar(7);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  Cliente ana(puerto());
  ASSERT_EQ(ana.conectar(), 101u);
  ana.json(crear("Ana"));
  const auto inicio = ana.esperar("inicio");
  ASSERT_TRUE(inicio);
  const std::string codigo = (*inicio)["codigo"];
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < fin) {
    Cliente cl(puerto());
    ASSERT_EQ(cl.conectar(), 101u);
    if (entre(0, 1)) cl.json(entrar("Z", codigo));
    for (int k = entre(1, 30); k > 0 && !cl.cerrado(); --k) {
      std::string b(static_cast<std::size_t>(entre(0, 40)), '\0');
      for (char& c : b) c = static_cast<char>(entre(0, 255));
      if (entre(0, 2) == 0)
        b = json{{"tipo", entre(0, 1) ? "nuevo" : "mensaje"}, {"turno", entre(0, 255)}, {"texto", b.size()}}.dump();
      try {
        entre(0, 1) ? cl.binario(b) : cl.texto(b);
      } catch (const std::exception&) {
        break;  // the server may cut a bad peer at any time
      }
      cl.leer(1);
    }
  }
  // the room and the server still answer: the seats the fuzz took are kept, so "llena" is fair
  Cliente beto(puerto());
  ASSERT_EQ(beto.conectar(), 101u);
  beto.json(entrar("Beto", codigo));
  const auto r = beto.leer(3000);
  ASSERT_TRUE(r);
  const json m = r->json();
  EXPECT_TRUE(m["tipo"] == "inicio" || m == json({{"tipo", "error"}, {"motivo", "llena"}})) << m;
  ana.json({{"tipo", "poder"}, {"accion", "rayo"}, {"turno", 0}, {"id", 0}, {"marca", 1}, {"escudos", 0}});
  const auto aviso = ana.esperar("aviso", 3000);
  ASSERT_TRUE(aviso);
  EXPECT_EQ((*aviso)["motivo"], "soloZeus");
  EXPECT_EQ(prueba::pedirHttps(puerto(), "/").first, 200u);
}

// The executable itself: the port line, and SIGTERM closing the rooms and exiting 0.
TEST(Ejecutable, AnunciaSuPuertoYTerminaBienConSigterm) {
  const fs::path datos = carpetaTemporal("varnoth-sala-ejecutable");
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  const pid_t hijo = fork();
  if (hijo == 0) {
    dup2(tubo[1], 1);
    close(tubo[0]);
    execl(VARNOTH_SALA_EJECUTABLE, "varnoth-sala", "--puerto", "0", "--datos", datos.c_str(), "--documento", "/nada",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(tubo[1]);
  std::string salida;
  char c;
  while (read(tubo[0], &c, 1) == 1 && c != '\n') salida.push_back(c);
  const std::string prefijo = "varnoth-sala escucha en el puerto ";
  ASSERT_EQ(salida.rfind(prefijo, 0), 0u) << salida;
  const auto puerto = static_cast<unsigned short>(std::stoi(salida.substr(prefijo.size())));
  EXPECT_TRUE(fs::exists(datos / "certificado.pem"));
  EXPECT_EQ(fs::status(datos / "clave.pem").permissions() & fs::perms::group_all, fs::perms::none);

  Cliente cl(puerto);
  ASSERT_EQ(cl.conectar(), 101u);
  cl.json(crear("Ana"));
  ASSERT_TRUE(cl.esperar("inicio"));
  kill(hijo, SIGTERM);
  EXPECT_TRUE(cl.seCierra(4000));
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  EXPECT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
  close(tubo[0]);
  fs::remove_all(datos);
}

}  // namespace

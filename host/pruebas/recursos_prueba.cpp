/*
 * Tests how a requested path becomes a key, how the entry behind it is decoded, and how
 * DocumentoAnticipado serves a document decoded ahead of the request. Small hand-made tables check
 * the lookup order alone, while the embedded document is compared byte for byte with the file
 * named by VARNOTH_DOCUMENTO. Damaged streams are made by cutting the real one or by recording a
 * wrong length.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "anticipado.hpp"
#include "configuracion.hpp"
#include "incrustado.hpp"
#include "recursos.hpp"

namespace varnoth {
namespace {

// Filler for entries that are never decoded: the tests using it only look up keys or ask for paths
// that find nothing.
const unsigned char nada[] = {0};

// Leading slashes are dropped before the candidates are tried in turn. "/a.html" becomes "a.html",
// misses as itself and as "a.html.html", and is found as "/a.html/index.html".
TEST(Recursos, OrdenDeBusqueda) {
  TablaRecursos t;
  for (const char* clave :
       {"/index.html", "/juego", "/juego.html", "/guia.html", "/ayuda/index.html", "/a.html/index.html"}) {
    t.agregar(clave, Recurso{nada, 0});
  }
  const struct {
    const char* ruta;
    const char* clave;
  } casos[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"//", "/index.html"},
      {"/juego", "/juego"},  // exact before ".html"
      {"juego", "/juego"},
      {"/guia", "/guia.html"},            // then ".html"
      {"/ayuda", "/ayuda/index.html"},    // then "/index.html"
      {"/a.html", "/a.html/index.html"},  // "/index.html" on the path as asked
      {"/falta", "/index.html"},          // finally the document
      {"/ayuda/otra/cosa.png", "/index.html"},
  };
  for (const auto& c : casos) EXPECT_EQ(t.claveDe(c.ruta), std::optional<std::string>(c.clave)) << c.ruta;
}

TEST(Recursos, SinIndexUnaRutaDesconocidaFalla) {
  TablaRecursos t;
  t.agregar("/otra.html", Recurso{nada, 0});
  EXPECT_FALSE(t.claveDe("/nada"));
  EXPECT_FALSE(servir(t, "/nada"));
  // Without an index the earlier candidates still work: "/otra" misses as itself and matches with
  // ".html" added.
  EXPECT_EQ(t.claveDe("/otra"), "/otra.html");
}

// Reads a whole file in binary mode, so no line ending is changed. A file that cannot be opened
// gives an empty string, which is why the next test asserts that the document is not empty.
std::string leer(const char* ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Recursos, CualquierRutaDaElDocumentoReal) {
  const std::string documento = leer(VARNOTH_DOCUMENTO);
  ASSERT_FALSE(documento.empty());
  const Configuracion c = crearConfiguracion();
  // With a single entry, "/index" is found through ".html" and the unknown paths through the final
  // fallback.
  ASSERT_EQ(c.recursos.cantidad(), 1u);
  for (const char* ruta : {"/index.html", "/", "", "/index", "/cualquier/cosa", "/favicon.ico"}) {
    const auto r = servir(c.recursos, ruta);
    ASSERT_TRUE(r) << ruta;
    EXPECT_EQ(r->tipo, "text/html");
    // Comparing inside EXPECT_TRUE keeps a failure from printing both documents in full.
    EXPECT_TRUE(r->cuerpo == documento) << ruta;
  }
  // Stored compressed: smaller than what it decodes to.
  EXPECT_LT(incrustado::documento().size(), documento.size());
}

TEST(Recursos, UnFlujoDanadoOUnLargoDistintoFallan) {
  const auto doc = incrustado::documento();
  const std::size_t largo = incrustado::documentoDecodificado();
  // One byte too few leaves the decoder without room to finish. One too many lets it succeed, but
  // the length it reports then differs from the expected one. Half the stream ends before the
  // decoder is done.
  EXPECT_THROW(decodificarBrotli(doc, largo - 1), std::runtime_error);
  EXPECT_THROW(decodificarBrotli(doc, largo + 1), std::runtime_error);
  EXPECT_THROW(decodificarBrotli(doc.first(doc.size() / 2), largo), std::runtime_error);
  const unsigned char basura[] = {0xff, 0xff, 0xff, 0xff, 0x00, 0x12};
  EXPECT_THROW(decodificarBrotli(basura, 10), std::runtime_error);
}

TEST(DocumentoAnticipado, SirveLoMismoQueSinAnticipar) {
  // Taken once by its own path, then decoded as usual, by any path.
  const Configuracion c = crearConfiguracion();
  const std::string documento = leer(VARNOTH_DOCUMENTO);
  DocumentoAnticipado anticipado(c.recursos, "index.html");
  // The first path is asked twice on purpose: the second request comes after the early result has
  // been taken.
  for (const char* ruta : {"/index.html", "/index.html", "/", "/otra"}) {
    const auto r = anticipado.servir(ruta);
    ASSERT_TRUE(r) << ruta;
    EXPECT_EQ(r->tipo, "text/html");
    EXPECT_TRUE(r->cuerpo == documento) << ruta;
  }
  TablaRecursos sinIndex;
  sinIndex.agregar("/otra.html", Recurso{nada, 0});
  DocumentoAnticipado nada(sinIndex, "index.html");
  EXPECT_FALSE(nada.servir("/index.html"));
}

TEST(DocumentoAnticipado, UnDocumentoDanadoFallaAlPedirlo) {
  // The early decoding's error reaches the request, as decoding it then would.
  const auto doc = incrustado::documento();
  TablaRecursos t;
  t.agregar("/index.html", Recurso{doc.first(doc.size() / 2), incrustado::documentoDecodificado()});
  DocumentoAnticipado anticipado(t, "index.html");
  EXPECT_THROW(anticipado.servir("/index.html"), std::runtime_error);
  // Asking again must fail again; the first request does not use the error up.
  EXPECT_THROW(anticipado.servir("/index.html"), std::runtime_error);
}

TEST(Configuracion, LaVentanaAbreUnaDireccionQueElEjecutableSirve) {
  // The window's start address must name an embedded entry itself, not reach
  // the document only through the fallback for unknown paths.
  const Configuracion c = crearConfiguracion();
  ASSERT_EQ(c.ventanas.size(), 1u);
  const std::string ruta = "/" + c.ventanas[0].direccion;
  // The key must equal the path itself. An address such as "/inicio.html" without an entry would
  // resolve to "/index.html" and fail here, though servir would still answer.
  EXPECT_EQ(c.recursos.claveDe(ruta), std::optional<std::string>(ruta));
  const auto r = servir(c.recursos, ruta);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tipo, "text/html");
  EXPECT_TRUE(r->cuerpo == leer(VARNOTH_DOCUMENTO));
}

}  // namespace
}  // namespace varnoth

// The nine textures together, and their WebP coding.
#include <webp/encode.h>

#include <stdexcept>

#include "texturas.hpp"

namespace pintor {

// Each relief field is computed once and feeds its colour map, its normal map and its halved
// height map, so joints and stones fall in the same place in all three. Pared and piso are 1536
// wide, so their height maps come out at 768.
std::vector<TexturaPintada> pintarTexturas() {
  const Campo pared = alturaPared(1536);
  const Campo piso = alturaPiso(1536);
  const Campo grano = alturaGrano(1024);
  std::vector<TexturaPintada> t;
  t.push_back({"pared", colorPared(pared), 74});
  t.push_back({"relieve", normalDe(pared, relievePared), 80});
  t.push_back({"altura", gris(mitad(pared)), 80});
  t.push_back({"piso", colorPiso(piso), 74});
  t.push_back({"losas", normalDe(piso, relievePiso), 80});
  t.push_back({"hendidura", gris(mitad(piso)), 80});
  t.push_back({"caliza", colorCaliza(1024), 74});
  t.push_back({"grano", normalDe(grano, relieveGrano), 78});
  t.push_back({"musgo", colorMusgo(768), 74});
  return t;
}

std::vector<std::uint8_t> webpDe(const Imagen& imagen, float calidad) {
  WebPConfig config;
  WebPPicture foto;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&foto)) throw std::runtime_error("libwebp");
  config.quality = calidad;
  config.method = 6;
  config.thread_level = 0;  // one thread: the same bytes every run
  foto.width = imagen.lado;
  foto.height = imagen.lado;
  WebPMemoryWriter escritor;
  WebPMemoryWriterInit(&escritor);
  foto.writer = WebPMemoryWrite;
  foto.custom_ptr = &escritor;
  // The third argument is the row stride in bytes: three per pixel with no padding, as Imagen
  // packs its rows.
  if (!WebPPictureImportRGB(&foto, imagen.rgb.data(), imagen.lado * 3)) throw std::runtime_error("webp import");
  const bool bien = WebPEncode(&config, &foto);
  WebPPictureFree(&foto);
  // The bytes are copied out before the writer's buffer is cleared. The result of the encode is
  // tested last, so a failed encode releases both too.
  std::vector<std::uint8_t> salida(escritor.mem, escritor.mem + escritor.size);
  WebPMemoryWriterClear(&escritor);
  if (!bien) throw std::runtime_error("webp encode");
  return salida;
}

}  // namespace pintor

// The per-connection message budget: bursts pass, floods are dropped, and a
// connection that keeps flooding is told to leave.
#include <gtest/gtest.h>

#include "sala/limites.hpp"

using varnoth::sala::Ritmo;
using V = Ritmo::Veredicto;

TEST(Ritmo, UnaRafagaDelDobleDelRitmoPasaYLoDemasSeDescarta) {
  Ritmo r(10);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(r.admitir(1000), V::pasa) << k;
  EXPECT_EQ(r.admitir(1000), V::descartar);
  // 100 ms give back one message at 10 per second
  EXPECT_EQ(r.admitir(1100), V::pasa);
  EXPECT_EQ(r.admitir(1100), V::descartar);
}

TEST(Ritmo, QuienRespetaElRitmoNuncaPierdeNada) {
  Ritmo r(20);
  for (long t = 0; t < 60'000; t += 50) ASSERT_EQ(r.admitir(t), V::pasa) << t;
}

TEST(Ritmo, QuienSigueInundandoTrasVaciarElCupoEsExpulsado) {
  Ritmo r(5);
  for (int k = 0; k < 10; ++k) r.admitir(0);
  V ultimo = V::pasa;
  int descartados = 0;
  while ((ultimo = r.admitir(0)) == V::descartar) ++descartados;
  EXPECT_EQ(ultimo, V::expulsar);
  EXPECT_EQ(descartados, 10);
}

TEST(Ritmo, UnRelojQueRetrocedeNoRegalaMensajes) {
  Ritmo r(10);
  for (int k = 0; k < 20; ++k) r.admitir(5000);
  EXPECT_EQ(r.admitir(4000), V::descartar);
  EXPECT_EQ(r.admitir(5000), V::descartar);
}

// The host's settings, fixed at build time and read once at start-up.
#pragma once

#include <string>
#include <vector>

#include "recursos.hpp"

namespace varnoth {

struct ConfigVentana {
  std::string etiqueta = "main";
  std::string titulo = "Varnoth";
  std::string direccion = "index.html";
  // Logical pixels.
  double ancho = 1240;
  double alto = 698;
  double anchoMinimo = 392;
  double altoMinimo = 221;
  bool centrada = true;
  bool redimensionable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool cerrable = true;
  bool decorada = true;
  bool sombra = true;
  bool visible = true;
  bool tomaFoco = true;
  bool pantallaCompleta = false;
  bool maximizada = false;
  bool siempreEncima = false;
  bool siempreDebajo = false;
  bool transparente = false;
  bool ocultaEnBarra = false;
  bool contenidoProtegido = false;
  bool navegacionPrivada = false;
};

struct Configuracion {
  std::string producto = "Varnoth";
  std::string version = "1.9.3";
  std::string identificador = "ar.varnoth.laberinto";
  std::vector<ConfigVentana> ventanas;
  // The set-up step makes the window; the shell makes none by itself.
  bool ventanasAutomaticas = false;
  bool puenteGlobal = true;
  TablaRecursos recursos;
};

// The record with its one window and the embedded asset table.
Configuracion crearConfiguracion();

}  // namespace varnoth

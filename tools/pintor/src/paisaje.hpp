// A landscape: the classic maze painted in one setting. The shared painter
// lays stone, water and light on the plan's geometry; each setting supplies
// its colours and its surroundings.
#pragma once
#include <memory>
#include <string>

#include "geometria.hpp"
#include "lienzo.hpp"

namespace pintor {

// How the stone of the walls is cut.
enum class Labra { sillares, basalto };

struct Tema {
  std::string nombre;  // file name under assets/
  std::uint32_t semilla;
  // Floor cobbles.
  Color pisoOscuro, pisoClaro, junta;
  // Wall tops (lintels, pillars, columns) and their south faces.
  Color muro, veta, cara;
  double vetas;  // strength of the veins in the wall stone
  Labra labra;
  // The pond at the centre.
  Color agua, aguaBrillo;
  // Light: what lies far from every torch, and the torches' tint.
  Color ambiente, luzAntorcha;
  double fuerzaAntorcha;
  Color piedraAntorcha, metal;
  // The setting around the maze, already lit (sky, ground, slopes).
  Color (*margen)(int x, int y, const Tema&);
  // Decorations laid on the stone before the light (moss, roots, trims).
  void (*decorar)(Lienzo&, const Tema&);
  // Extra light on the maze at a pixel (moonlight, glow from below).
  Color (*luzExtra)(int x, int y, const Tema&);
  // Glowing things drawn after the light (moon, embers).
  void (*brillos)(Lienzo&, const Tema&);
  bool conTemplo;
};

const Tema& temaOlimpo();
const Tema& temaBosque();
const Tema& temaHades();

std::unique_ptr<Lienzo> pintarPaisaje(const Tema& tema);

// Pieces of the painter, shared by the settings.
Color materialDelLaberinto(int x, int y, Clase clase, const Tema& tema);
void pintarAntorchas(Lienzo& l, const Tema& tema);     // stone piers and brackets
void pintarResplandores(Lienzo& l, const Tema& tema);  // the glow around them
void pintarLlamas(Lienzo& l, const Tema& tema);        // the flames themselves
void pintarAltares(Lienzo& l, const Tema& tema);       // stone daises
void pintarLucesDeAltar(Lienzo& l, const Tema& tema);
void pintarTemplo(Lienzo& l, const Tema& tema);
void pintarBrilloDelTemplo(Lienzo& l);
void iluminar(Lienzo& l, const Tema& tema);

// What stands on the floor: a torch's stone pier (around its flame) and an
// altar's dais. Neither takes the walls' shade.
Rect pilastra(const Punto& fuego);
bool sobreUnAltar(int x, int y);
bool bajoUnAdorno(int x, int y);

// Helpers for the settings.
void halo(cairo_t* cr, double x, double y, double radio, Color c, double fuerza);
// Distance of a pixel outside the maze's outer walls (0 inside).
double fueraDelLaberinto(int x, int y);

}  // namespace pintor

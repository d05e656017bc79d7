// Pixel pieces of the two hero figures and their palette. Character i of
// row j is the unit pixel (x + i, y + j) of a piece placed at (x, y); a blank
// or a character outside the palette is transparent.

/** Palette shared by every pixel figure of the map. */
export const colores: Readonly<Record<string, string>> = {
  "#": "#190f24",
  p: "#45182b",
  b: "#802039",
  r: "#bd3032",
  c: "#f05827",
  o: "#fd922e",
  g: "#ffd267",
  k: "#e45545",
  w: "#fff5bd",
  i: "#101329",
  a: "#372942",
  s: "#654058",
  t: "#9f6153",
  y: "#ffd9a4",
  u: "#75f8df",
  v: "#268286",
  d: "#203677",
  e: "#176ab2",
  f: "#48b0dd",
  l: "#b58e64",
  m: "#a99997",
  n: "#fbead1",
  h: "#fffdf3",
};

// The hooded traveller's body, placed at (-10, -29).
export const capa: readonly string[] = [
  "       #######",
  "     ##rrrcoog##",
  "    #rrcccocoogg#",
  "   #brcrrcccooogo#",
  "  #bbrcrcccoooocco#",
  "  #brrbccoooggggoc#",
  " #bbrbcogggggggggo#",
  " #brbrgg#iiiiiii#og#",
  " #pbrg#iiiiiiaaii#o#",
  " #pbr#iiiiiiiiiiiio#",
  " #pbc#iiwwiiiiiwwig#",
  " #pbr#iigwiiiiiwwio#",
  " #pbr#iiggiiaiiggio#",
  " #ppbc#iiiiiiiiii#o#",
  "  #pbrg#iiiiiiii#o#",
  "   #pbbrgggggggoc#",
  "   #crrcccoooggo#",
  "  #prbbrrrccocrrg#",
  "  #bbrrp#gwg#pbrc#",
  " #pbrbbpa#g#aprbco#",
  " #brbbpaaiiiiapbro#",
  "#pbrbpassttttsabrco#",
  "#pbrbpaaiiggiapbrco#",
  "#pbrp#iiiiggia#pbco#",
  "#pgop#iiaaaaai#prog#",
  "#pb##pppbbbbppp##bp#",
  " ##  ##########  ##",
];

// The Greek warrior's body with crest, cloak and tunic, placed at (-10, -30).
export const heleno: readonly string[] = [
  "      ########",
  "    ##brkkkccr##",
  "   #brrckkkkcrrr#",
  "  #pbrkkrrrbrbbr#",
  " #pbrbrbb#######",
  " #prbb##toggg#",
  " #pb##toggwwwgg#",
  " #b#ttoogwwwgggo#",
  " ##ttoggwwwgggogo#",
  "  #togggwgggggogo#",
  "  #tlgggootttoogg#",
  "  #tggt#iiiiiigii#",
  "  #loogiwwiiiigww#",
  "  #togiigwiiiigwg#",
  "  #togiiaiiiigiio#",
  "  #toggiiaiiioigo#",
  "  #togg#iiiiii#g#",
  "   #tot#yyyyyy##",
  "  #deffgggfeeeg#",
  " #deeffgwgeedmnh#",
  " #deedeggedmnhny#",
  " #dededmdmnhhnyt#",
  " #edddmnhhhnhmyy#",
  " #ed#ttoogggoott#",
  " #dd#mmnhhnnhnnm#",
  " #dd#mnnhhnnhnhn#",
  " #d#lmggwggwgggo#",
  " ##  ###########",
];

export const botaIzquierda = [" #### ", "#ssaa#", "#psst#", "#iiii#", " #### "];
export const botaDerecha = [" #### ", "#asss#", "#ppst#", "#iiii#", " #### "];
export const sandalia = [" #### ", "#tyyt#", "#tllt#", "#ooyy#", " #### "];
export const bufanda = ["##### ", "#ccro#", " #brcc#", "##prcb#", "  #### "];
export const manto = ["      ###", "  ####eef", " #deeeffe", "#defeeddd", " #edddddd", "  ####ddd"];
export const mano = ["  ###  ", "##stg##", "#pbyyo#", " ##### "];
export const farol = ["  ###  ", " #ggg# ", " #s s# ", "#######", "#ogwgo#", "#twwwt#", "#twwwt#", "#ogwgo#", " ##### ", "  #g#  "];

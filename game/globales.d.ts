// Build-time settings, replaced by the document build.
declare const VARNOTH_SALA: string;
declare const VARNOTH_PAGINA: string;

// Graphics programs kept as plain files, bundled as text.
declare module "*.glsl" {
  const fuente: string;
  export default fuente;
}

// Build-time settings, replaced by the document build.
declare const VARNOTH_SALA: string;
declare const VARNOTH_PAGINA: string;

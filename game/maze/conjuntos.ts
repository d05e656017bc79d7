// Union–find over plan ids, used by both maze generators to keep every variant connected.

export class Conjuntos {
  private readonly padre: Int32Array;

  constructor(cantidad: number) {
    this.padre = new Int32Array(cantidad);
    for (let k = 0; k < cantidad; k++) this.padre[k] = k;
  }

  /** Root of `a`, halving the path on the way (each step links a node to its grandparent). */
  raiz(a: number): number {
    const padre = this.padre;
    while (padre[a] !== a) {
      padre[a] = padre[padre[a]];
      a = padre[a];
    }
    return a;
  }

  /** Hangs the root of `hijo` under the root of `destino`; false when they were already joined. */
  unir(hijo: number, destino: number): boolean {
    const a = this.raiz(hijo);
    const b = this.raiz(destino);
    if (a === b) return false;
    this.padre[a] = b;
    return true;
  }
}

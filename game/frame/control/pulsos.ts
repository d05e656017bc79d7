// Held input by source and the presses since the last step, so that a press
// shorter than one step still reaches exactly one step.

export class Pulsos {
  private readonly presion = new Map<string | number, number>();
  private pendiente = 0;
  private junto = 0;
  // one callback for the life of the object: building a step's word allocates nothing
  private readonly juntar = (v: number): void => {
    this.junto |= v;
  };

  /** Non-zero bits are held under the source and remembered for the next step; zero lets go. */
  tomar(fuente: string | number, bits: number): void {
    if (bits === 0) {
      this.presion.delete(fuente);
      return;
    }
    this.pendiente |= bits;
    this.presion.set(fuente, bits);
  }

  soltar(fuente: string | number): void {
    this.presion.delete(fuente);
  }

  /** A press that holds nothing (a button activated from the keyboard). */
  sumar(bits: number): void {
    this.pendiente |= bits;
  }

  /** The word of one step, with the gamepad's bits; the presses are used up. */
  palabra(mando: number): number {
    this.junto = mando | this.pendiente;
    this.presion.forEach(this.juntar);
    this.pendiente = 0;
    return this.junto & 0xffff;
  }

  limpiar(): void {
    this.presion.clear();
    this.pendiente = 0;
  }
}

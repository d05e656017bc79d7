// Everything an engine makes that holds GPU memory, kept so that one call
// releases all of it, whatever was made first or failed halfway.
export interface Soltable {
  dispose(): void;
}

export class Registro {
  private readonly cosas: Soltable[] = [];
  private soltado = false;

  /** Keeps `cosa` to be released later and returns it. */
  guardar<T extends Soltable>(cosa: T): T {
    if (this.soltado) {
      // made after the release: nothing would free it later
      cosa.dispose();
      return cosa;
    }
    this.cosas.push(cosa);
    return cosa;
  }

  get vivos(): number {
    return this.cosas.length;
  }

  /** Releases everything, newest first; a failing release does not stop the others. */
  soltar(): number {
    this.soltado = true;
    let n = 0;
    while (this.cosas.length) {
      const c = this.cosas.pop()!;
      try {
        c.dispose();
        n++;
      } catch {
        // a lost context may refuse; the rest must still go
      }
    }
    return n;
  }
}

// Where the classic landscapes paint their torch flames.
import { lamina, type Pixel } from "../maze";

export const fuegos: readonly Readonly<Pixel>[] = Object.freeze(lamina.fuegos.map(([x, y]) => Object.freeze({ x, y })));

/** A fresh list of the classic flames, for a game to own. */
export function llamasClasicas(): Pixel[] {
  return fuegos.map((f) => ({ ...f }));
}

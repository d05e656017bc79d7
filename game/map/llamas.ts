// Where the classic landscapes paint their torch flames.
import type { Pixel } from "../maze";

export const fuegos: readonly Readonly<Pixel>[] = Object.freeze(
  (
    [
      [198, 244], [395, 156], [688, 157], [1081, 156], [1473, 156], [1277, 244], [590, 322], [788, 315],
      [884, 315], [1376, 404], [296, 404], [99, 485], [493, 568], [788, 562], [884, 562], [1179, 568],
      [296, 649], [1376, 649], [197, 730], [590, 730], [983, 730], [1473, 730],
    ] as const
  ).map(([x, y]) => Object.freeze({ x, y })),
);

/** A fresh list of the classic flames, for a game to own. */
export function llamasClasicas(): Pixel[] {
  return fuegos.map((f) => ({ ...f }));
}

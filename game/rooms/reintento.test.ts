import { expect, test } from "vitest";
import { esperaReintento, rendirse } from "./reintento";

test("rejoin attempts come at 0.6, 1.2, 2.4, 4.8 and then every 5.5 seconds", () => {
  expect([1, 2, 3, 4, 5, 6, 10].map(esperaReintento)).toEqual([600, 1200, 2400, 4800, 5500, 5500, 5500]);
  // a long outage never overflows into a huge or infinite delay
  expect(esperaReintento(5000)).toBe(5500);
});

test("the eleventh close in a row leaves the room, the tenth still tries again", () => {
  const cierres = Array.from({ length: 11 }, (_, i) => rendirse(i + 1));
  expect(cierres.indexOf(true)).toBe(10);
});

import { describe, expect, test } from "vitest";
import { alfabetoCodigo, codigoVisible, enlaceInvitacion, leerInvitacion, nombreLimpio } from "./codigo";

describe("reading what the player types or pastes to join", () => {
  test.each([
    ["a bare code", "ABCD2345", "ABCD2345"],
    ["lower case with spaces and a hyphen", "  abcd-23 45 ", "ABCD2345"],
    ["a whole invitation link", "https://juego.example/#sala=QRST6789", "QRST6789"],
    ["a link pasted twice keeps the last code", "https://x/#sala=AAAAAAAA https://x/#sala=BBBBBBBB", "BBBBBBBB"],
    ["a link with a lower-case code", "https://x/?a=1#sala=wxyz-2345", "WXYZ2345"],
  ])("%s joins", (_, texto, codigo) => {
    expect(leerInvitacion(texto)).toBe(codigo);
  });

  test.each([
    ["a zero", "ABCD0345"],
    ["a one", "ABCD1345"],
    ["an I", "ABCDI345"],
    ["an O", "ABCDO345"],
    ["seven characters", "ABCD234"],
    ["nine characters", "ABCD23456"],
    ["nothing", "   "],
    ["a link without a code", "https://x/#sala="],
    ["punctuation", "ABCD.345"],
  ])("a code with %s is refused", (_, texto) => {
    expect(leerInvitacion(texto)).toBeNull();
  });

  test("the alphabet has 32 distinct letters and digits without look-alikes", () => {
    expect(new Set(alfabetoCodigo).size).toBe(32);
    expect(alfabetoCodigo).not.toMatch(/[IO01]/);
  });
});

describe("showing and sharing a code", () => {
  test("the code reads in two groups of four", () => {
    expect(codigoVisible("ABCD2345")).toBe("ABCD 2345");
  });

  test("the link is the page address with the code after #sala=, replacing any fragment", () => {
    expect(enlaceInvitacion("https://localhost:8443/", "ABCD2345")).toBe("https://localhost:8443/#sala=ABCD2345");
    expect(enlaceInvitacion("https://x/juego#viejo", "ABCD2345")).toBe("https://x/juego#sala=ABCD2345");
    expect(leerInvitacion(enlaceInvitacion("https://x/", "ZZZZ9999"))).toBe("ZZZZ9999");
  });

  test("names are trimmed and cut to 16 characters without splitting a character", () => {
    expect(nombreLimpio("  Ana  ")).toBe("Ana");
    expect(nombreLimpio("Aquiles el de los pies ligeros")).toBe("Aquiles el de lo");
    expect(Array.from(nombreLimpio("🦉".repeat(20)))).toHaveLength(16);
  });
});

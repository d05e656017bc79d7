import { test } from "vitest";
import { abrirJuego } from "/work/wt/paseo/tests/navegador/apoyo";
test("smoke", async () => {
  const j = await abrirJuego();
  const p = j.pagina;
  const errores: string[] = [];
  p.on("console", (m) => errores.push(m.type() + ": " + m.text()));
  p.on("pageerror", (e) => errores.push("pageerror " + e.message));
  await p.keyboard.press("m");
  await p.waitForTimeout(5000);
  await p.screenshot({ path: "/tmp/paseo_shots/a.png" });
  console.log(errores.join("\n"));
  console.log(await p.evaluate(() => [document.getElementById("rumbo")!.textContent, document.getElementById("entradaPaseo")!.hidden, document.getElementById("primeraPersona")!.hidden]));
  await j.cerrar();
}, 60000);

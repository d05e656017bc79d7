// The built document's security policy: its own script runs, and nothing a
// page could inject (an inline handler, a script element, a javascript:
// link) does.
import { afterAll, beforeAll, expect, test } from "vitest";
import { prepararBanco, type Banco } from "./arranque.comun";

let banco: Banco;
beforeAll(async () => {
  banco = await prepararBanco();
});
afterAll(async () => {
  await banco?.cerrar();
});

test("the document's own script runs under the policy; injected inline code does not", async () => {
  // Start-up reaching "listo" is the document's one inline script running.
  const { pagina } = await banco.abrir();
  const politica = await pagina.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.getAttribute("content"));
  expect(politica).not.toMatch(/script-src[^;]*unsafe/);
  expect(politica).toMatch(/script-src 'sha256-[A-Za-z0-9+/=]+'/);
  const r = await pagina.evaluate(async () => {
    const w = window as unknown as Record<string, unknown>;
    const violaciones: string[] = [];
    document.addEventListener("securitypolicyviolation", (e) => violaciones.push(e.violatedDirective));
    document.body.insertAdjacentHTML("beforeend", '<img id="inyectada" src="data:," onerror="window.corrio1 = 1">');
    const s = document.createElement("script");
    s.textContent = "window.corrio2 = 1";
    document.body.append(s);
    const a = document.createElement("a");
    a.href = "javascript:window.corrio3 = 1";
    document.body.append(a);
    a.click();
    const marco = document.createElement("iframe");
    marco.srcdoc = "<script>parent.corrio4 = 1</script>";
    document.body.append(marco);
    await new Promise((listo) => setTimeout(listo, 500));
    return { corrieron: [w.corrio1, w.corrio2, w.corrio3, w.corrio4], violaciones };
  });
  expect(r.corrieron).toEqual([undefined, undefined, undefined, undefined]);
  // The policy, not chance, stopped them.
  expect(r.violaciones.filter((v) => v.startsWith("script-src")).length).toBeGreaterThanOrEqual(2);
});

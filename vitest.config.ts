import { defineConfig } from "vitest/config";

// graphics programs are bundled as text, as the document build does
const programasComoTexto = {
  name: "glsl-como-texto",
  transform(codigo: string, id: string) {
    return id.endsWith(".glsl") ? { code: `export default ${JSON.stringify(codigo)};`, map: null } : null;
  },
};

export default defineConfig({
  test: {
    projects: [
      {
        plugins: [programasComoTexto],
        test: {
          name: "unitarias",
          include: ["game/**/*.test.ts", "tests/unitarias/**/*.test.ts"],
          environment: "node",
          // the fuzz tables run thousands of records; a loaded machine needs room
          testTimeout: 30_000,
        },
      },
      {
        test: {
          name: "navegador",
          include: ["tests/navegador/**/*.test.ts"],
          environment: "node",
          testTimeout: 60_000,
          hookTimeout: 60_000,
          // each file starts its own chromium; keep a few in parallel
          maxWorkers: 4,
        },
      },
      {
        test: {
          name: "sala",
          include: ["tests/sala/**/*.test.ts"],
          environment: "node",
          testTimeout: 180_000,
          hookTimeout: 120_000,
          // every page runs a live game against a live server: one file at a time
          maxWorkers: 1,
        },
      },
    ],
  },
});

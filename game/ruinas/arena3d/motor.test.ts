import { describe, expect, test } from "vitest";
import { conGpu, escalaSoftware } from "./motor";

describe("which renderers get the full picture", () => {
  test.each([
    ["ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0)", "Win32", true],
    ["Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Linux x86_64", true],
    ["Apple M1", "MacIntel", true],
    // WebKit hides the device everywhere: only on a Mac is that likely a GPU
    ["Apple GPU", "MacIntel", true],
    ["Apple GPU", "Linux x86_64", false],
    ["WebKit WebGL", "Linux x86_64", false],
    ["ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", "Linux x86_64", false],
    ["llvmpipe (LLVM 15.0.6, 256 bits)", "Linux x86_64", false],
    ["Microsoft Basic Render Driver", "Win32", false],
    ["", "Linux x86_64", false],
  ])("%s on %s", (nombre, plataforma, gpu) => {
    expect(conGpu(nombre, plataforma)).toBe(gpu);
  });
});

describe("the processor's drawing buffer", () => {
  test.each([
    // page size, buffer size
    [1240, 698, 719, 405],
    [520, 293, 343, 193],
    [1920, 1080, 1024, 576],
    [960, 1400, 425, 620],
  ])("a %i × %i page is drawn on about %i × %i pixels, never past 1024 × 620", (w, h, bw, bh) => {
    const k = escalaSoftware(w, h);
    expect(Math.round(w * k)).toBeCloseTo(bw, -1);
    expect(Math.round(h * k)).toBeCloseTo(bh, -1);
    expect(w * k).toBeLessThanOrEqual(1024.001);
    expect(h * k).toBeLessThanOrEqual(620.001);
  });
});

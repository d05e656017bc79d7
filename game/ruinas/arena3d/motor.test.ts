import { describe, expect, test } from "vitest";
import { conGpu } from "./motor";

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

// The fixed-step duel simulation (not yet written).
export const Cnosos = {
  nueva(_semilla: number): Record<string, unknown> {
    return { fase: "listo" };
  },
};

// The colour of each room slot, on the map, the labels and the team list.
export const coloresEquipo: readonly string[] = ["#ffdb85", "#65eceb", "#ff9cba", "#c3adff"];

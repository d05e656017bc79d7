// The reference for the room server's benchmark: the smallest Node relay that
// speaks the part of the room protocol the load client uses (create, join by
// code, 4-byte hero actions relayed as 5-byte hero states), over TLS, with
// Node's own https server. Frames are read by hand (Node has no WebSocket
// server built in): unfragmented frames from clients, which is all the load
// client sends.
// Usage: node relevo.mjs CERT KEY  → prints "relevo escucha en el puerto N".
import { createServer } from "node:https";
import { readFileSync } from "node:fs";
import { createHash, randomBytes } from "node:crypto";

const [cert, key] = process.argv.slice(2);
const salas = new Map();

function trama(opcode, cuerpo) {
  const n = cuerpo.length;
  const cabeza = n < 126 ? Buffer.from([0x80 | opcode, n]) : Buffer.from([0x80 | opcode, 126, n >> 8, n & 255]);
  return Buffer.concat([cabeza, cuerpo]);
}

function atender(socket) {
  let pendiente = Buffer.alloc(0);
  let sala = null;
  let yo = -1;
  const enviar = (opcode, cuerpo) => socket.write(trama(opcode, cuerpo));
  socket.on("data", (trozo) => {
    pendiente = pendiente.length ? Buffer.concat([pendiente, trozo]) : trozo;
    for (;;) {
      if (pendiente.length < 2) return;
      const opcode = pendiente[0] & 15;
      let largo = pendiente[1] & 127;
      let desde = 2;
      if (largo === 126) {
        if (pendiente.length < 4) return;
        largo = pendiente.readUInt16BE(2);
        desde = 4;
      } else if (largo === 127) {
        socket.destroy();
        return;
      }
      if (pendiente.length < desde + 4 + largo) return;
      const mascara = pendiente.subarray(desde, desde + 4);
      const cuerpo = Buffer.from(pendiente.subarray(desde + 4, desde + 4 + largo));
      for (let k = 0; k < largo; k++) cuerpo[k] ^= mascara[k & 3];
      pendiente = pendiente.subarray(desde + 4 + largo);
      if (opcode === 8) {
        enviar(8, Buffer.alloc(0));
        socket.end();
        return;
      }
      if (opcode === 9) enviar(10, cuerpo);
      else if (opcode === 1) {
        const m = JSON.parse(cuerpo.toString("utf8"));
        if (m.tipo === "crear") {
          const codigo = randomBytes(4).toString("hex").toUpperCase();
          sala = [];
          salas.set(codigo, sala);
          m.codigo = codigo;
        } else sala = salas.get(m.codigo) ?? null;
        if (!sala || sala.length >= 4) {
          enviar(1, Buffer.from(JSON.stringify({ tipo: "error", motivo: "llena" })));
          continue;
        }
        yo = sala.length;
        sala.push(enviar);
        enviar(1, Buffer.from(JSON.stringify({ tipo: "inicio", codigo: m.codigo, turno: 0, yo })));
      } else if (opcode === 2 && sala && cuerpo.length === 4) {
        const estado = Buffer.from([cuerpo[0], yo | 4, cuerpo[2], cuerpo[3], 0]);
        sala.forEach((otro, k) => {
          if (k !== yo) otro(2, estado);
        });
      }
    }
  });
  socket.on("error", () => {});
}

const servidor = createServer({ cert: readFileSync(cert), key: readFileSync(key) });
servidor.on("upgrade", (pedido, socket) => {
  const clave = pedido.headers["sec-websocket-key"];
  const aceptar = createHash("sha1")
    .update(clave + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11")
    .digest("base64");
  socket.setNoDelay(true);
  socket.write(
    "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
      `Sec-WebSocket-Accept: ${aceptar}\r\nSec-WebSocket-Protocol: heroes-v2\r\n\r\n`,
  );
  atender(socket);
});
servidor.listen(0, "127.0.0.1", () => console.log(`relevo escucha en el puerto ${servidor.address().port}`));

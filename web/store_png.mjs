// Writes a copy of a PNG whose rows are kept unfiltered in deflate's stored blocks: the page's
// data file is sent compressed with brotli, which packs the plain pixels far tighter than the
// image's own zlib did (the skin: 57 KB as it is, 34 KB so). The pixels it decodes to are the
// same; every chunk but the image data is kept as it was.
//   node store_png.mjs IMAGE.png OUTPUT.png
import {readFileSync, writeFileSync} from 'node:fs';
import {deflateSync, inflateSync} from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4};

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const framed = Buffer.alloc(typed.length + 8);
  framed.writeUInt32BE(data.length, 0);
  typed.copy(framed, 4);
  framed.writeUInt32BE(crc32(typed), typed.length + 4);
  return framed;
}

function fail(message) {
  console.error(`store_png: ${message}`);
  process.exit(1);
}

// Undoes each row's filter in place, leaving every row with filter 0 (none).
function unfilter(rows, height, rowBytes, pixelBytes) {
  const stride = rowBytes + 1;
  for (let y = 0; y < height; ++y) {
    const row = y * stride + 1;
    const above = row - stride;
    const filter = rows[row - 1];
    for (let x = 0; x < rowBytes; ++x) {
      const left = x >= pixelBytes ? rows[row + x - pixelBytes] : 0;
      const up = y > 0 ? rows[above + x] : 0;
      const upLeft = y > 0 && x >= pixelBytes ? rows[above + x - pixelBytes] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const estimate = left + up - upLeft;
        const [toLeft, toUp, toUpLeft] = [left, up, upLeft].map((value) => Math.abs(estimate - value));
        predicted = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
      } else if (filter !== 0) fail(`row ${y} has the unknown filter ${filter}`);
      rows[row + x] = (rows[row + x] + predicted) & 0xff;
    }
    rows[row - 1] = 0;
  }
}

const [input, output] = process.argv.slice(2);
const image = readFileSync(input);
if (!image.subarray(0, 8).equals(SIGNATURE)) fail(`${input} is not a PNG`);
const chunks = [];
const data = [];
for (let at = 8; at < image.length;) {
  const length = image.readUInt32BE(at);
  const type = image.toString('latin1', at + 4, at + 8);
  const body = image.subarray(at + 8, at + 8 + length);
  if (type === 'IDAT') {
    if (data.length === 0) chunks.push({type});
    data.push(body);
  } else {
    chunks.push({type, body});
  }
  at += length + 12;
}
const header = chunks[0].body;
const [width, height] = [header.readUInt32BE(0), header.readUInt32BE(4)];
const [depth, colour, interlace] = [header[8], header[9], header[12]];
if (interlace !== 0) fail(`${input} is interlaced`);
const bits = CHANNELS[colour] * depth;
const rowBytes = Math.ceil((width * bits) / 8);
const rows = inflateSync(Buffer.concat(data));
if (rows.length !== height * (rowBytes + 1)) fail(`${input} holds ${rows.length} bytes of rows, not ${height * (rowBytes + 1)}`);
unfilter(rows, height, rowBytes, Math.max(1, bits / 8));
const stored = deflateSync(rows, {level: 0});
writeFileSync(output, Buffer.concat([SIGNATURE, ...chunks.map(({type, body}) => chunk(type, body ?? stored))]));

// Writes a copy of a TrueType font without the tables the page's FreeType never reads, so that
// the page downloads less and draws the same: OpenType layout (read only through HarfBuzz, which
// the page's FreeType lacks), BDF properties, the device metrics table, the font editor's time
// stamp, and the glyph names (the PostScript table keeps its header, as a table of no names).
// The embedded bitmaps stay: small text is drawn from them.
//   node trim_font.mjs FONT.ttf OUTPUT.ttf
import {readFileSync, writeFileSync} from 'node:fs';

const DROPPED = new Set(['GPOS', 'GSUB', 'GDEF', 'BDF ', 'VDMX', 'FFTM']);
const POST_HEADER_LENGTH = 32;

function checksum(bytes) {
  const padded = Buffer.alloc((bytes.length + 3) & ~3);
  bytes.copy(padded);
  let sum = 0;
  for (let at = 0; at < padded.length; at += 4) sum = (sum + padded.readUInt32BE(at)) >>> 0;
  return sum;
}

const [input, output] = process.argv.slice(2);
const font = readFileSync(input);
const tables = [];
for (let index = 0; index < font.readUInt16BE(4); ++index) {
  const entry = 12 + 16 * index;
  const tag = font.toString('latin1', entry, entry + 4);
  const offset = font.readUInt32BE(entry + 8);
  let data = Buffer.from(font.subarray(offset, offset + font.readUInt32BE(entry + 12)));
  if (DROPPED.has(tag)) continue;
  if (tag === 'post') {
    data = data.subarray(0, POST_HEADER_LENGTH);
    data.writeUInt32BE(0x00030000, 0);
  }
  if (tag === 'head') data.writeUInt32BE(0, 8);
  tables.push({tag, data});
}
tables.sort((a, b) => (a.tag < b.tag ? -1 : 1));

// The sfnt header's search fields, then the directory, then each table on a four-byte boundary.
const count = tables.length;
const power = 2 ** Math.floor(Math.log2(count));
const header = Buffer.alloc(12 + 16 * count);
font.copy(header, 0, 0, 4);
header.writeUInt16BE(count, 4);
header.writeUInt16BE(power * 16, 6);
header.writeUInt16BE(Math.log2(power), 8);
header.writeUInt16BE(count * 16 - power * 16, 10);
const pieces = [header];
let offset = header.length;
tables.forEach(({tag, data}, index) => {
  const entry = 12 + 16 * index;
  header.write(tag, entry, 'latin1');
  header.writeUInt32BE(checksum(data), entry + 4);
  header.writeUInt32BE(offset, entry + 8);
  header.writeUInt32BE(data.length, entry + 12);
  const padded = Buffer.alloc((data.length + 3) & ~3);
  data.copy(padded);
  pieces.push(padded);
  offset += padded.length;
});
const trimmed = Buffer.concat(pieces);
// The whole font sums to 0xB1B0AFBA once the head table holds its adjustment.
const head = tables.find(({tag}) => tag === 'head');
const headOffset = header.readUInt32BE(12 + 16 * tables.indexOf(head) + 8);
trimmed.writeUInt32BE((0xB1B0AFBA - checksum(trimmed)) >>> 0, headOffset + 8);
writeFileSync(output, trimmed);

// Pictures as RGBA rows: the committed PNGs decoded, and the comparison a failure explains.
import {readFileSync} from 'node:fs';
import {PNG} from 'pngjs';

export function readPng(file) {
  const png = PNG.sync.read(readFileSync(file));
  return {width: png.width, height: png.height, data: png.data};
}

// Null when `actual` and `expected` are the same image byte for byte, else what differs.
export function imageDifference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `${actual.width} x ${actual.height}, not ${expected.width} x ${expected.height}`;
  let differing = 0;
  let first = null;
  for (let i = 0; i < actual.data.length; i += 4) {
    if (actual.data.compare(expected.data, i, i + 4, i, i + 4) === 0) continue;
    differing += 1;
    if (first === null) {
      const pixel = i / 4;
      first = `(${pixel % actual.width}, ${Math.floor(pixel / actual.width)}) is ` +
              `${[...actual.data.subarray(i, i + 4)]}, not ${[...expected.data.subarray(i, i + 4)]}`;
    }
  }
  return differing === 0 ? null : `${differing} pixels differ; the first, ${first}`;
}

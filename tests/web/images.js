// Pictures as RGBA rows: the committed PNGs decoded, and a comparison that, when it fails,
// names the first differing pixel and writes the actual, expected and difference images
// beside the test log (TRELLIN_BUILD_DIR/Testing/Temporary, else the current folder).
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {PNG} from 'pngjs';

export function readPng(file) {
  const png = PNG.sync.read(readFileSync(file));
  return {width: png.width, height: png.height, data: png.data};
}

function logFolder() {
  const build = process.env.TRELLIN_BUILD_DIR;
  if (!build) return process.cwd();
  const folder = join(build, 'Testing', 'Temporary');
  mkdirSync(folder, {recursive: true});
  return folder;
}

// Differing pixels red, the others a dim grey of the expected picture.
function differenceImage(actual, expected) {
  const data = Buffer.alloc(expected.data.length);
  for (let i = 0; i < data.length; i += 4) {
    const same = actual.data.compare(expected.data, i, i + 4, i, i + 4) === 0;
    const grey = Math.floor((expected.data[i] + expected.data[i + 1] + expected.data[i + 2]) / 9);
    data.set(same ? [grey, grey, grey, 255] : [255, 0, 0, 255], i);
  }
  return {width: expected.width, height: expected.height, data};
}

function writeImages(actual, expected, name) {
  const base = join(logFolder(), `web_page-${name.replace(/[^\w.-]/g, '_')}`);
  const images = [[actual, '-actual.png'], [expected, '-expected.png']];
  if (actual.width === expected.width && actual.height === expected.height)
    images.push([differenceImage(actual, expected), '-difference.png']);
  return images.map(([image, suffix]) => {
    writeFileSync(base + suffix, PNG.sync.write({width: image.width, height: image.height, data: image.data}));
    return `\n  ${base}${suffix}`;
  }).join('');
}

// Null when `actual` and `expected` are the same image byte for byte, else what differs.
export function imageDifference(actual, expected, name) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `${actual.width} x ${actual.height}, not ${expected.width} x ${expected.height}` +
           writeImages(actual, expected, name);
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
  if (differing === 0) return null;
  return `${differing} pixels differ; the first, ${first}${writeImages(actual, expected, name)}`;
}

export function sameImage(one, other) {
  return one.width === other.width && one.height === other.height && one.data.equals(other.data);
}

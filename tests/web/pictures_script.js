// The README pictures script as a list of steps: {command, args, line}.
import {readFileSync} from 'node:fs';

export function readScript(file) {
  return readFileSync(file, 'utf8').split('\n').flatMap((text, index) => {
    const words = text.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    return words.length === 0 ? [] : [{command: words[0], args: words.slice(1), line: index + 1}];
  });
}

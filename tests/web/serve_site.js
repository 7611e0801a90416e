// Serves the built site for people to play: node serve_site.js FOLDER PORT ADDRESS
// (scripts/web serve). On an address other than this machine's own, it names the addresses a
// phone on the same network can open, and what a page served without HTTPS goes without there.
import {networkInterfaces} from 'node:os';
import {serveSite} from './site_server.js';

const [folder, port, host] = process.argv.slice(2);
const server = await serveSite(folder, {port: Number(port), host});
const local = (address) => address === 'localhost' || /^127\.|^::1$/.test(address);
if (local(server.address)) {
  console.log(`The game is at ${server.url} (Ctrl-C stops serving it)`);
} else {
  const everywhere = server.address === '0.0.0.0' || server.address === '::';
  const addresses = everywhere
    ? Object.values(networkInterfaces()).flat().filter((nic) => nic.family === 'IPv4' && !nic.internal).map((nic) => nic.address)
    : [server.address];
  if (addresses.length === 0) console.log(`Listening on port ${server.port}, but this machine has no network address`);
  for (const address of addresses) console.log(`The game is at http://${address}:${server.port}/`);
  console.log('(Ctrl-C stops serving it.) Served without HTTPS, a page opened from another device ' +
              'has no service worker (no offline play, no updates kept) and no motion sensor: ' +
              'those need HTTPS, or localhost.');
}

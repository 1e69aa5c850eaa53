// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser test and the page's measurements share: the page's folder
// served on the loopback as a teacher's web space serves it (a file's .gz
// beside it is sent compressed to a browser that takes gzip), and headless
// Chromium started from the PATH (or CHROMIUM) with what this machine needs.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export {puppeteer};

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
               '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
               '.svg': 'image/svg+xml', '.png': 'image/png', '.ico': 'image/x-icon'};

// Serves `dir`; `stop()` closes the server and every open connection, as a
// server that went away. `requests` counts what was asked for.
export async function serve(dir) {
  const sockets = new Set();
  const requests = [];
  const server = http.createServer((request, response) => {
    const pathname = new URL(request.url, 'http://x').pathname;
    requests.push(pathname);
    const name = path.join(dir, path.normalize(pathname === '/' ? '/index.html' : pathname));
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(name + '.gz');
    fs.readFile(gzip ? name + '.gz' : name, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      const headers = {'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache'};
      if (gzip) headers['Content-Encoding'] = 'gzip';
      response.writeHead(200, headers);
      response.end(data);
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    requests,
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      for (const socket of sockets) socket.destroy();
    }),
  };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on the PATH: set CHROMIUM');
}

// The flags keep Chromium from calling out (this machine has no network);
// the sandbox cannot run as root, so only root goes without it.
export function chromiumFlags() {
  const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return flags;
}

export function launch(options = {}) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [...chromiumFlags(), ...(options.args || [])],
    defaultViewport: options.viewport || {width: 1080, height: 960},
  });
}

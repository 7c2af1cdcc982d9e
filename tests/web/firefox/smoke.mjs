// The browser build as a player meets it in Debian's Firefox ESR, driven by
// puppeteer-core over WebDriver BiDi: the title with its record line, a run
// started with Z that ends on the game over, the record it set saved and on
// the title, and still there after a reload.
//
//   node smoke.mjs URL GAME_DIR
//
// URL is the page as web/serve.py serves it, GAME_DIR the desktop game's
// folder (its font reads the canvas). The browser is VINDREL_FIREFOX, or
// firefox-esr on PATH. Exit status 0 when all of it holds, 1 with a line
// saying what did not, 3 with a line saying why where Firefox cannot start.

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

import {Font, formatTime} from './glyphs.mjs';

const kCannotStart = 3;
const kDefaultRecord = 600;  // frames, with no score.dat
const kSeededRecord = 100;
// Without a key the figure runs right from x 320 and leaves the field in play frame 162.
const kRunFrames = 162;
const kRecordLine = {x: 2, y: 420, length: 15};
const kPlayClock = {x: 10, y: 460, length: 8};
const kGameOverBox = {x: 120, y: 150, width: 480, height: 80};

class Failure extends Error {}
class CannotStart extends Error {}

// Counts the animation frames that ran a callback: in the game's page those
// are its frames, each of which reads the input. The test waits for frames
// to have run instead of sleeping, so a page that stalls fails it.
function countFrames() {
  const ask = window.requestAnimationFrame.bind(window);
  window.animationFramesRun = 0;
  window.requestAnimationFrame = (callback) => ask((now) => {
    window.animationFramesRun += 1;
    callback(now);
  });
}

// Firefox stays on the loopback: every address but 127.0.0.1 goes to a
// proxy that nothing answers on, and what would ask the network of its own
// (updates, telemetry, remote settings, push, captive portals, prefetch) is
// off. Puppeteer sets most of the latter too; these say it here.
const kOfflinePrefs = {
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 1,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 1,
  'network.proxy.no_proxies_on': '127.0.0.1',
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'app.update.auto': false,
  'app.update.enabled': false,
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.server': '',
  'datareporting.policy.dataSubmissionEnabled': false,
  'services.settings.server': 'http://127.0.0.1:1/',
  'dom.push.connection.enabled': false,
  'browser.region.network.url': '',
};

function firefoxPath() {
  if (process.env.VINDREL_FIREFOX) return process.env.VINDREL_FIREFOX;
  try {
    return execFileSync('sh', ['-c', 'command -v firefox-esr'], {encoding: 'utf8'}).trim();
  } catch {
    return '';
  }
}

async function startFirefox(home) {
  const executablePath = firefoxPath();
  if (!executablePath) {
    throw new CannotStart('firefox-esr is not on PATH (nor VINDREL_FIREFOX set)');
  }
  try {
    return await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath,
      headless: true,
      userDataDir: path.join(home, 'profile'),
      extraPrefsFirefox: kOfflinePrefs,
      // Firefox writes beside its profile under HOME, which root's may not
      // let it, and reads no other user's settings from there. A release
      // build takes the remote settings' server from the profile only with
      // MOZ_REMOTE_SETTINGS_DEVTOOLS; without it, it looks its own up.
      env: {...process.env, HOME: home, MOZ_REMOTE_SETTINGS_DEVTOOLS: '1'},
      timeout: 60000,
    });
  } catch (error) {
    // Puppeteer's own pointer to its troubleshooting page says nothing of this machine.
    const said = error.message.split('\n').map((line) => line.trim()).filter(
        (line) => line && line !== 'stderr:' && !line.startsWith('TROUBLESHOOTING'));
    throw new CannotStart(said.join(' / ').slice(0, 400));
  }
}

async function waitFor(condition, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const found = await condition();
    if (found) return found;
    if (Date.now() > deadline) throw new Failure(`${what} did not come within ${seconds} s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

class Game {
  constructor(page, font) {
    this.page = page;
    this.font = font;
  }

  // The game's picture at 640 x 480 as RGBA, whatever size the page shows
  // it at: the canvas holds a whole multiple of it, read back one pixel of
  // every square of that multiple. It is read in an animation frame after
  // the game's own, where a WebGL canvas still holds what the game drew.
  async shot() {
    const rgba = await this.page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => {
        const canvas = document.getElementById('canvas');
        const copy = document.createElement('canvas');
        copy.width = 640;
        copy.height = 480;
        const context = copy.getContext('2d');
        context.imageSmoothingEnabled = false;
        context.drawImage(canvas, 0, 0, canvas.width, canvas.height, 0, 0, 640, 480);
        const bytes = context.getImageData(0, 0, 640, 480).data;
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) {
          text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        }
        resolve(btoa(text));
      });
    }));
    return {width: 640, height: 480, rgba: Buffer.from(rgba, 'base64')};
  }

  async waitPicture(condition, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const shot = await this.shot();
      if (condition(shot)) return shot;
      if (Date.now() > deadline) {
        const line = this.font.read(shot, kRecordLine.x, kRecordLine.y, kRecordLine.length);
        const clock = this.font.read(shot, kPlayClock.x, kPlayClock.y, kPlayClock.length);
        throw new Failure(`${what} did not show within ${seconds} s (the last picture's ` +
                          `record line read "${line}", its clock "${clock}")`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async waitFrames(count) {
    const start = await this.page.evaluate(() => window.animationFramesRun);
    await waitFor(() => this.page.evaluate((until) => window.animationFramesRun >= until,
                                           start + count),
                  10, `${count} more of the game's frames`);
  }

  showsRecord(shot, record) {
    const text = 'RECORD ' + formatTime(record);
    return this.font.read(shot, kRecordLine.x, kRecordLine.y, text.length) === text;
  }

  // Z held skips the logo; the title waits for it to be seen up.
  async title(record, open) {
    await this.page.keyboard.down('z');
    try {
      await open();
      await waitFor(() => this.page.evaluate(() => !!(window.Module && Module.calledRun)), 30,
                    "the game's start");
      await this.waitPicture((shot) => this.showsRecord(shot, record), 30,
                             `the title with RECORD ${formatTime(record)}`);
    } finally {
      await this.page.keyboard.up('z');
    }
    await this.waitFrames(6);
  }

  async tap(key) {
    await this.page.keyboard.down(key);
    await this.page.keyboard.up(key);
  }

  // "GAME OVER!!" in white over its red shadow, with the run's clock standing
  // at its end.
  gameOver(shot, frames) {
    let white = 0;
    let red = 0;
    for (let y = kGameOverBox.y; y < kGameOverBox.y + kGameOverBox.height; ++y) {
      for (let x = kGameOverBox.x; x < kGameOverBox.x + kGameOverBox.width; ++x) {
        const i = (y * shot.width + x) * 4;
        const [r, g, b] = shot.rgba.subarray(i, i + 3);
        if (Math.min(r, g, b) >= 250) white += 1;
        if (r >= 250 && g <= 10 && b <= 10) red += 1;
      }
    }
    const clock = this.font.read(shot, kPlayClock.x, kPlayClock.y, kPlayClock.length);
    return white > 500 && red > 300 && clock === formatTime(frames);
  }

  async savedRecord() {
    const bytes = await this.page.evaluate(() => {
      try {
        return Array.from(FS.readFile(vindrelPage.saveFolder + '/score.dat'));
      } catch {
        return null;
      }
    });
    return bytes && bytes.length === 4 ? Buffer.from(bytes).readUInt32LE(0) : null;
  }

  // A record put into the game's folder and the browser's storage, as a save would.
  async seedRecord(frames) {
    const error = await this.page.evaluate((frames) => new Promise((resolve) => {
      const bytes = new Uint8Array(new Uint32Array([frames]).buffer);
      FS.writeFile(vindrelPage.saveFolder + '/score.dat', bytes);
      FS.syncfs(false, (e) => resolve(e ? String(e) : null));
    }), frames);
    if (error) throw new Failure(`the seeded score.dat was not stored: ${error}`);
  }
}

async function play(page, url, font) {
  const game = new Game(page, font);
  await game.title(kDefaultRecord, () => page.goto(url));

  // A record the run beats.
  await game.seedRecord(kSeededRecord);
  await game.title(kSeededRecord, () => page.reload());

  const syncs = await page.evaluate(() => vindrelPage.syncsDone);
  await game.tap('z');
  await game.waitPicture((shot) => game.gameOver(shot, kRunFrames), 20,
                         `the game over at ${formatTime(kRunFrames)}`);
  await waitFor(() => page.evaluate((before) => vindrelPage.syncsDone > before, syncs), 10,
                "the save in the browser's storage");
  const saved = await game.savedRecord();
  if (saved !== kRunFrames) {
    throw new Failure(`score.dat holds ${saved} frames after the run, not ${kRunFrames}`);
  }
  await game.tap('z');
  await game.title(kRunFrames, async () => {});

  await game.title(kRunFrames, () => page.reload());
  const kept = await game.savedRecord();
  if (kept !== kRunFrames) {
    throw new Failure(`score.dat holds ${kept} frames after the reload, not ${kRunFrames}`);
  }
}

async function main([url, gameDir]) {
  if (!url || !gameDir) {
    console.error('usage: node smoke.mjs URL GAME_DIR');
    return 2;
  }
  const here = path.dirname(fileURLToPath(import.meta.url));
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vindrel-firefox-'));
  let browser = null;
  try {
    const font = new Font(path.join(gameDir, 'data', 'font.dds'),
                          path.join(here, '..', '..', '..', 'graphics', 'font_grid.h'));
    browser = await startFirefox(home);
    const page = await browser.newPage();
    await page.setViewport({width: 1000, height: 800});
    await page.evaluateOnNewDocument(countFrames);
    await play(page, url, font);
    console.log(`Firefox ${await browser.version()}: the title, a run to the game over at ` +
                `${formatTime(kRunFrames)} and its record kept over a reload`);
    return 0;
  } catch (error) {
    if (error instanceof CannotStart) {
      console.log(`Firefox ESR could not start: ${error.message}`);
      return kCannotStart;
    }
    console.log(`FAIL: ${error instanceof Failure ? error.message : error.stack}`);
    return 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    fs.rmSync(home, {recursive: true, force: true});
  }
}

process.exitCode = await main(process.argv.slice(2));

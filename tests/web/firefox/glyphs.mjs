// Reads the game's bitmap-font texts off a picture, glyph by glyph with the
// font's own cells, as the real-window tests' reader (tests/e2e/glyphs.py)
// does: the cells are cut from data/font.dds by the grid in
// graphics/font_grid.h, which the game and the asset generator are built with.

import fs from 'node:fs';

// A pixel of white bitmap-font text (the glyphs are white, drawn opaque).
const isLit = (r, g, b) => Math.min(r, g, b) >= 160;

export function formatTime(frames) {
  const two = (n) => String(n).padStart(2, '0');
  return `${two(Math.floor(frames / 3600) % 60)}:${two(Math.floor(frames / 60) % 60)}.` +
         two(frames % 60);
}

export class Font {
  constructor(fontPath, gridPath) {
    const header = fs.readFileSync(gridPath, 'utf8');
    const [size, pitch, top] = header.match(/kLargeFontGrid\{(\d+), (\d+), (\d+)\}/)
                                   .slice(1).map(Number);
    const rowTwo = header.match(/kFontRowTwo\[\] = "(.*)";/)[1];
    const rowTwoCells = Number(header.match(/kLargeRowTwoCells = (\d+);/)[1]);
    const data = fs.readFileSync(fontPath);
    if (data.toString('latin1', 0, 4) !== 'DDS ') throw new Error(`${fontPath} is not a DDS file`);
    const width = data.readUInt32LE(16);
    // The large glyphs only: the record line and the clock are in them.
    const cells = [];
    for (let i = 0; i < 26; ++i) {
      cells.push([String.fromCharCode(65 + i), i, 0], [String.fromCharCode(97 + i), i, 1]);
    }
    [...rowTwo.slice(0, rowTwoCells)].forEach((ch, i) => cells.push([ch, i, 2]));
    this.size = size;
    this.glyphs = cells.map(([ch, column, row]) => {
      const mask = [];
      for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
          const texel = (top + pitch * row + y) * width + pitch * column + x;
          mask.push(data[128 + texel * 4 + 3] > 127);  // BGRA after the 128-byte header
        }
      }
      return [ch, mask];
    });
  }

  // Reads `length` glyphs drawn from (x, y) of an RGBA picture; a cell that
  // matches no glyph within 6 differing pixels reads as '#'.
  read(shot, x, y, length) {
    let text = '';
    for (let i = 0; i < length; ++i) {
      const left = x + this.size * i;
      if (left + this.size > shot.width || y + this.size > shot.height) {
        text += '#';
        continue;
      }
      const seen = [];
      for (let cy = 0; cy < this.size; ++cy) {
        for (let cx = 0; cx < this.size; ++cx) {
          const p = ((y + cy) * shot.width + left + cx) * 4;
          seen.push(isLit(shot.rgba[p], shot.rgba[p + 1], shot.rgba[p + 2]));
        }
      }
      let best = '#';
      let fewest = 7;
      for (const [ch, mask] of this.glyphs) {
        const errors = mask.reduce((sum, lit, j) => sum + (lit !== seen[j]), 0);
        if (errors < fewest) [best, fewest] = [ch, errors];
      }
      text += best;
    }
    return text;
  }
}

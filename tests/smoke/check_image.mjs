#!/usr/bin/env node
// Checks that a screenshot shows something: a BMP (24 or 32 bit, bottom-up or top-down) must
// hold at least MIN_COLOURS distinct colours and no colour may cover more than MAX_SHARE of it.
// Usage: node tests/smoke/check_image.mjs <file.bmp>

import fs from "node:fs";

const MIN_COLOURS = 16;
const MAX_SHARE = 0.97;

function fail(message) {
    console.error(`check_image: ${message}`);
    process.exit(1);
}

// Position of a channel mask's lowest bit and its width, to read 8 bits out of a pixel.
function maskShift(mask) {
    if (mask === 0) return null;
    let shift = 0;
    while (((mask >>> shift) & 1) === 0) shift++;
    let bits = 0;
    while (((mask >>> (shift + bits)) & 1) === 1) bits++;
    return { shift, bits };
}

function readChannel(pixel, channel) {
    const value = (pixel >>> channel.shift) & ((1 << channel.bits) - 1);
    return channel.bits >= 8 ? value >>> (channel.bits - 8) : Math.round((value * 255) / ((1 << channel.bits) - 1));
}

function readBmp(data) {
    if (data.length < 54 || data.toString("latin1", 0, 2) !== "BM") throw new Error("not a BMP file");
    const pixelOffset = data.readUInt32LE(10);
    const headerSize = data.readUInt32LE(14);
    if (headerSize < 40) throw new Error(`unsupported BMP header of ${headerSize} bytes`);
    const width = data.readInt32LE(18);
    const rawHeight = data.readInt32LE(22);
    const bitsPerPixel = data.readUInt16LE(28);
    const compression = data.readUInt32LE(30);
    const height = Math.abs(rawHeight);
    const topDown = rawHeight < 0;
    if (width <= 0 || height === 0) throw new Error(`empty image ${width} x ${rawHeight}`);
    if (bitsPerPixel !== 24 && bitsPerPixel !== 32) throw new Error(`${bitsPerPixel}-bit pixels are not supported`);

    // 0 = plain BGR(X); 3 and 6 = channel masks after the 40-byte header (inside V4/V5 headers).
    let masks = { r: 0x00ff0000, g: 0x0000ff00, b: 0x000000ff };
    if (compression === 3 || compression === 6) {
        if (bitsPerPixel !== 32) throw new Error("channel masks on 24-bit pixels are not supported");
        masks = { r: data.readUInt32LE(54), g: data.readUInt32LE(58), b: data.readUInt32LE(62) };
    } else if (compression !== 0) {
        throw new Error(`compressed BMP (method ${compression}) is not supported`);
    }
    const channels = { r: maskShift(masks.r), g: maskShift(masks.g), b: maskShift(masks.b) };
    if (!channels.r || !channels.g || !channels.b) throw new Error("a colour mask is empty");

    const bytesPerPixel = bitsPerPixel / 8;
    const rowSize = Math.ceil((width * bytesPerPixel) / 4) * 4;
    if (pixelOffset + rowSize * height > data.length)
        throw new Error(`file holds ${data.length} bytes, ${pixelOffset + rowSize * height} needed for ${width} x ${height}`);

    // Colours as 0xRRGGBB, row 0 at the top.
    const pixels = new Uint32Array(width * height);
    for (let y = 0; y < height; y++) {
        const row = pixelOffset + rowSize * (topDown ? y : height - 1 - y);
        for (let x = 0; x < width; x++) {
            const at = row + x * bytesPerPixel;
            const pixel = bytesPerPixel === 4 ? data.readUInt32LE(at) : data[at] | (data[at + 1] << 8) | (data[at + 2] << 16);
            const r = readChannel(pixel, channels.r);
            const g = readChannel(pixel, channels.g);
            const b = readChannel(pixel, channels.b);
            pixels[y * width + x] = (r << 16) | (g << 8) | b;
        }
    }
    return { width, height, bitsPerPixel, topDown, pixels };
}

function main(argv) {
    if (argv.length !== 1) fail("usage: node tests/smoke/check_image.mjs <file.bmp>");
    const file = argv[0];
    let image;
    try {
        image = readBmp(fs.readFileSync(file));
    } catch (error) {
        fail(`${file}: ${error.message}`);
    }
    const counts = new Map();
    for (const colour of image.pixels) counts.set(colour, (counts.get(colour) ?? 0) + 1);
    let topColour = 0;
    let topCount = 0;
    for (const [colour, count] of counts)
        if (count > topCount) [topColour, topCount] = [colour, count];
    const share = topCount / image.pixels.length;
    const hex = `#${topColour.toString(16).padStart(6, "0")}`;
    console.log(
        `check_image: ${file}: ${image.width} x ${image.height}, ${image.bitsPerPixel} bit ` +
            `${image.topDown ? "top-down" : "bottom-up"}; ${counts.size} distinct colours; ` +
            `most common ${hex} covers ${(share * 100).toFixed(2)}%`,
    );
    const problems = [];
    if (counts.size < MIN_COLOURS) problems.push(`only ${counts.size} distinct colours (at least ${MIN_COLOURS} needed)`);
    if (share > MAX_SHARE)
        problems.push(`${hex} covers ${(share * 100).toFixed(2)}% of the picture (at most ${MAX_SHARE * 100}% allowed)`);
    if (problems.length) fail(`the screenshot looks blank: ${problems.join("; ")}`);
    console.log("check_image: the screenshot shows content");
}

main(process.argv.slice(2));

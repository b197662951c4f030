#!/usr/bin/env node
// Turns the pictures that content/art.json names into standalone SVG files for the game.
//
// Usage: node tools/extract_icons.mjs <sourceDir> <assetDir>
//
// <sourceDir>/content/art.json maps a picture's resource path to an Iconify icon:
//
//   {
//     "pictures": {
//       "Weapon/dagger": "game-icons:plain-dagger",
//       "Flags/English": "flag:gb-4x3"
//     }
//   }
//
// A resource path is made of "/"-separated names (letters, digits, "_", "-", ".", " "; no ".."
// and no leading "/"). An icon is "prefix:name", taken from the installed icon set
// <sourceDir>/node_modules/@iconify-json/<prefix>/icons.json (aliases are followed).
//
// Each entry becomes <assetDir>/<resource path>.svg, its longest side 256 px (game icons are
// 256 x 256, flags keep their aspect). Single-colour sets (game-icons) are drawn pure white on
// a transparent background so the game can tint them. Flags keep their colours; their <use>
// references are written out in full, since the SVG loader the game uses does not follow them.
// When every entry is written, <assetDir>/icons.stamp marks the extraction as done. Without
// content/art.json only the stamp is written. Any bad entry is reported by name, no stamp is
// written, and the exit status is 1.

import fs from "node:fs";
import path from "node:path";

const PICTURE_SIZE = 256;
const TINTABLE_COLOUR = "#ffffff";

function fail(message) {
    console.error(`extract_icons: ${message}`);
    process.exit(1);
}

// ---- A small XML reader for icon bodies (elements, attributes, text; no DTDs) ----------------

function parseXml(text) {
    const root = { tag: "#root", attrs: [], children: [] };
    const stack = [root];
    const tokenRe = /<!--[\s\S]*?-->|<\/([A-Za-z][\w:.-]*)\s*>|<([A-Za-z][\w:.-]*)((?:\s+[\w:.-]+\s*=\s*(?:"[^"]*"|'[^']*'))*)\s*(\/?)>|([^<]+)/gy;
    let match;
    let consumed = 0;
    while ((match = tokenRe.exec(text)) !== null) {
        consumed = tokenRe.lastIndex;
        const [whole, closeTag, openTag, attrText, selfClose, chars] = match;
        const top = stack[stack.length - 1];
        if (whole.startsWith("<!--")) continue;
        if (chars !== undefined) {
            top.children.push({ text: chars });
        } else if (closeTag !== undefined) {
            if (stack.length === 1 || top.tag !== closeTag) throw new Error(`unexpected </${closeTag}>`);
            stack.pop();
        } else {
            const attrs = [];
            for (const a of attrText.matchAll(/([\w:.-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g))
                attrs.push([a[1], a[2] ?? a[3]]);
            const element = { tag: openTag, attrs, children: [] };
            top.children.push(element);
            if (!selfClose) stack.push(element);
        }
    }
    if (consumed !== text.length) throw new Error(`cannot read the markup at character ${consumed}`);
    if (stack.length !== 1) throw new Error(`<${stack[stack.length - 1].tag}> is never closed`);
    return root;
}

function escapeAttr(value) {
    return value.replace(/&(?![a-zA-Z]+;|#\d+;|#x[0-9a-fA-F]+;)/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
}

function writeXml(node) {
    if (node.text !== undefined) return node.text;
    const inner = node.children.map(writeXml).join("");
    if (node.tag === "#root") return inner;
    const attrs = node.attrs.map(([k, v]) => ` ${k}="${escapeAttr(v)}"`).join("");
    return inner ? `<${node.tag}${attrs}>${inner}</${node.tag}>` : `<${node.tag}${attrs}/>`;
}

function getAttr(node, name) {
    const found = node.attrs.find(([k]) => k === name);
    return found ? found[1] : undefined;
}

function cloneWithoutIds(node) {
    if (node.text !== undefined) return { text: node.text };
    return {
        tag: node.tag,
        attrs: node.attrs.filter(([k]) => k !== "id"),
        children: node.children.map(cloneWithoutIds),
    };
}

// Replaces every <use href="#id"> by a group holding a copy of what it points at.
function inlineUses(root) {
    const byId = new Map();
    const collect = (node) => {
        if (node.text !== undefined) return;
        const id = getAttr(node, "id");
        if (id !== undefined) byId.set(id, node);
        node.children.forEach(collect);
    };
    collect(root);

    const expand = (node, depth) => {
        if (node.text !== undefined) return node;
        if (node.tag === "use") {
            const href = getAttr(node, "href") ?? getAttr(node, "xlink:href") ?? "";
            const target = href.startsWith("#") ? byId.get(href.slice(1)) : undefined;
            if (!target) throw new Error(`<use> points at "${href}", which the icon does not hold`);
            if (depth > 16) throw new Error(`<use> references nest too deep at "${href}"`);
            const attrs = node.attrs.filter(([k]) => !["href", "xlink:href", "x", "y", "width", "height", "id"].includes(k));
            const x = Number(getAttr(node, "x") ?? 0);
            const y = Number(getAttr(node, "y") ?? 0);
            const transforms = [];
            const own = attrs.find(([k]) => k === "transform");
            if (own) transforms.push(own[1]);
            if (x !== 0 || y !== 0) transforms.push(`translate(${x} ${y})`);
            const groupAttrs = attrs.filter(([k]) => k !== "transform");
            if (transforms.length) groupAttrs.push(["transform", transforms.join(" ")]);
            return { tag: "g", attrs: groupAttrs, children: [expand(cloneWithoutIds(target), depth + 1)] };
        }
        return { tag: node.tag, attrs: node.attrs, children: node.children.map((c) => expand(c, depth)) };
    };
    return expand(root, 0);
}

// Draws a single-colour icon in white: currentColor becomes white, and so does the default fill.
function whiten(root) {
    const paint = (node) => {
        if (node.text !== undefined) return;
        node.attrs = node.attrs.map(([k, v]) => [k, v.replace(/currentColor/g, TINTABLE_COLOUR)]);
        node.children.forEach(paint);
    };
    paint(root);
    return { tag: "#root", attrs: [], children: [{ tag: "g", attrs: [["fill", TINTABLE_COLOUR]], children: root.children }] };
}

// ---- Icon sets ---------------------------------------------------------------------------------

const iconSets = new Map();

function loadIconSet(sourceDir, prefix) {
    if (iconSets.has(prefix)) return iconSets.get(prefix);
    const dir = path.join(sourceDir, "node_modules", "@iconify-json", prefix);
    let set = null;
    try {
        const icons = JSON.parse(fs.readFileSync(path.join(dir, "icons.json"), "utf8"));
        let info = {};
        try {
            info = JSON.parse(fs.readFileSync(path.join(dir, "info.json"), "utf8"));
        } catch {
            // no info.json: the set counts as coloured
        }
        set = { json: icons, singleColour: info.palette === false };
    } catch (error) {
        const why = error.code === "ENOENT" ? "is not installed" : `cannot be read (${error.message})`;
        set = { error: `the icon set "${prefix}" ${why} in ${dir}; run scripts/setup.sh` };
    }
    iconSets.set(prefix, set);
    return set;
}

// Resolves an icon or alias to its body and box, applying the alias chain's flips and turns.
function resolveIcon(json, name) {
    const chain = [];
    let current = name;
    for (let depth = 0; ; depth++) {
        if (depth > 32) return null;
        const icon = json.icons[current];
        if (icon) {
            chain.push(icon);
            break;
        }
        const alias = json.aliases?.[current];
        if (!alias) return null;
        chain.push(alias);
        current = alias.parent;
    }
    const base = chain[chain.length - 1];
    const result = {
        body: base.body,
        left: json.left ?? 0,
        top: json.top ?? 0,
        width: json.width ?? 16,
        height: json.height ?? 16,
        rotate: 0,
        hFlip: false,
        vFlip: false,
    };
    for (let i = chain.length - 1; i >= 0; i--) {
        const item = chain[i];
        for (const key of ["left", "top", "width", "height"]) if (item[key] !== undefined) result[key] = item[key];
        result.rotate = (result.rotate + (item.rotate ?? 0)) % 4;
        if (item.hFlip) result.hFlip = !result.hFlip;
        if (item.vFlip) result.vFlip = !result.vFlip;
    }
    return result;
}

// Folds flips and quarter turns into a group transform and returns the view box.
function placeIcon(icon) {
    const box = { left: icon.left, top: icon.top, width: icon.width, height: icon.height };
    const transforms = [];
    let rotation = icon.rotate;
    if (icon.hFlip) {
        if (icon.vFlip) {
            rotation += 2;
        } else {
            transforms.push(`translate(${box.width + box.left} ${-box.top})`, "scale(-1 1)");
            box.top = box.left = 0;
        }
    } else if (icon.vFlip) {
        transforms.push(`translate(${-box.left} ${box.height + box.top})`, "scale(1 -1)");
        box.top = box.left = 0;
    }
    rotation %= 4;
    if (rotation === 1) {
        const c = box.height / 2 + box.top;
        transforms.unshift(`rotate(90 ${c} ${c})`);
    } else if (rotation === 2) {
        transforms.unshift(`rotate(180 ${box.width / 2 + box.left} ${box.height / 2 + box.top})`);
    } else if (rotation === 3) {
        const c = box.width / 2 + box.left;
        transforms.unshift(`rotate(-90 ${c} ${c})`);
    }
    if (rotation % 2 === 1) {
        [box.left, box.top] = [box.top, box.left];
        [box.width, box.height] = [box.height, box.width];
    }
    const body = transforms.length ? `<g transform="${transforms.join(" ")}">${icon.body}</g>` : icon.body;
    return { body, box };
}

function buildSvg(set, icon) {
    const { body, box } = placeIcon(icon);
    let tree = inlineUses(parseXml(body));
    if (set.singleColour) tree = whiten(tree);
    const scale = PICTURE_SIZE / Math.max(box.width, box.height);
    const width = Math.round(box.width * scale);
    const height = Math.round(box.height * scale);
    return (
        `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
        `viewBox="${box.left} ${box.top} ${box.width} ${box.height}">${writeXml(tree)}</svg>\n`
    );
}

// ---- Main --------------------------------------------------------------------------------------

const RESOURCE_PATH_RE = /^[A-Za-z0-9_\-. ]+(\/[A-Za-z0-9_\-. ]+)*$/;

function validResourcePath(resource) {
    return RESOURCE_PATH_RE.test(resource) && resource.split("/").every((part) => part !== "." && part !== "..");
}

function main(argv) {
    if (argv.length !== 2) fail("usage: node tools/extract_icons.mjs <sourceDir> <assetDir>");
    const [sourceDir, assetDir] = argv.map((p) => path.resolve(p));
    const stamp = path.join(assetDir, "icons.stamp");
    fs.mkdirSync(assetDir, { recursive: true });
    fs.rmSync(stamp, { force: true });

    const artFile = path.join(sourceDir, "content", "art.json");
    let written = 0;
    if (fs.existsSync(artFile)) {
        let art;
        try {
            art = JSON.parse(fs.readFileSync(artFile, "utf8"));
        } catch (error) {
            fail(`${artFile} is not valid JSON: ${error.message}`);
        }
        const pictures = art?.pictures;
        if (typeof pictures !== "object" || pictures === null || Array.isArray(pictures))
            fail(`${artFile} needs an object "pictures" mapping resource paths to "prefix:name"`);

        const errors = [];
        for (const [resource, iconRef] of Object.entries(pictures)) {
            const where = `entry "${resource}"`;
            if (!validResourcePath(resource)) {
                errors.push(`${where}: not a valid resource path`);
                continue;
            }
            const refMatch = typeof iconRef === "string" ? /^([a-z0-9-]+):([a-z0-9-]+)$/.exec(iconRef) : null;
            if (!refMatch) {
                errors.push(`${where}: ${JSON.stringify(iconRef)} is not an icon "prefix:name"`);
                continue;
            }
            const [, prefix, name] = refMatch;
            const set = loadIconSet(sourceDir, prefix);
            if (set.error) {
                errors.push(`${where}: ${set.error}`);
                continue;
            }
            const icon = resolveIcon(set.json, name);
            if (!icon) {
                errors.push(`${where}: the icon set "${prefix}" has no icon "${name}"`);
                continue;
            }
            let svg;
            try {
                svg = buildSvg(set, icon);
            } catch (error) {
                errors.push(`${where}: the icon "${iconRef}" cannot be converted: ${error.message}`);
                continue;
            }
            const target = path.join(assetDir, `${resource}.svg`);
            fs.mkdirSync(path.dirname(target), { recursive: true });
            fs.writeFileSync(target, svg);
            written++;
        }
        if (errors.length) {
            for (const error of errors) console.error(`extract_icons: ${error}`);
            fail(`${errors.length} of ${Object.keys(pictures).length} pictures in ${artFile} failed; nothing marked done`);
        }
    }
    fs.writeFileSync(stamp, `${written} pictures\n`);
    console.log(`extract_icons: ${written} pictures written to ${assetDir}`);
}

main(process.argv.slice(2));

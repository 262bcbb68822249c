#!/usr/bin/env python3
"""The whole site in one HTML file that opens from disk (file://).

single_file.py SITE_DIR OUT.html: index.html with its style and scripts
written into it, and the module's .wasm and .data in base64 handed to the
module before it starts (Module.wasmBinary, Module.getPreloadedPackage),
since a page opened from disk may not fetch files. What needs a server is
left out: the site's worker and manifest, ROTASKOP's page of its own.
"""
import base64
import re
import sys


def inline_script(text):
    # A script's text ends at the first "</script" whatever quotes it.
    return '<script>\n' + text.replace('</script', '<\\/script') + '\n</script>'


def main():
    site, out = sys.argv[1], sys.argv[2]

    def read(name, binary=False):
        with open(f'{site}/{name}', 'rb') as f:
            raw = f.read()
        return raw if binary else raw.decode('utf-8')

    html = read('index.html')
    html = html.replace('<body data-program="orbilane">', '<body data-program="orbilane" data-single-file>', 1)
    html = re.sub(r'<link rel="(manifest|icon)" href="[^"]*">\n', '', html)
    html = re.sub(r'<p class="other"><a href="rotaskop.html">[^<]*</a></p>\n', '', html)
    html = html.replace('<link rel="stylesheet" href="page.css">', '<style>\n' + read('page.css') + '\n</style>', 1)
    wasm = base64.b64encode(read('orbilane.wasm', True)).decode('ascii')
    data = base64.b64encode(read('orbilane.data', True)).decode('ascii')
    handover = (
        '(function () {\n'
        '  function bytes(text) {\n'
        '    const raw = atob(text);\n'
        '    const out = new Uint8Array(raw.length);\n'
        '    for (let i = 0; i < raw.length; ++i) out[i] = raw.charCodeAt(i);\n'
        '    return out;\n'
        '  }\n'
        f'  Module.wasmBinary = bytes("{wasm}");\n'
        f'  const data = bytes("{data}");\n'
        '  Module.getPreloadedPackage = function () { return data.buffer; };\n'
        '})();')

    def script(match):
        name = match.group(1)
        if name == 'orbilane.js':
            return inline_script(handover) + '\n' + inline_script(read(name))
        return inline_script(read(name))
    html, count = re.subn(r'<script src="([a-z_]+\.js)"( async)?></script>', script, html)
    if 'src="' in html or 'href="page.css"' in html:
        raise SystemExit('single_file.py: index.html still names a file of the site')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(html)
    print(f'One file in {out} ({count} scripts)')


if __name__ == '__main__':
    main()

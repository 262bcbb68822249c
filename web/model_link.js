// A model in a link: a chemical file of the folder carried in the page
// address's fragment (#model=NAME:DATA, DATA the file compressed by the
// browser's own deflate and written in base64url), which a browser never
// sends to a server. Opening such a link adds the file to the folder under
// its name, or under a free one when the folder has that name already;
// never replacing a file. What a link holds is outside input: its name must
// be a DOS name (8.3) of a .DAT file, its sizes within the limits below, and
// its bytes a chemical file the programs read, or it is refused with the
// reason and nothing changes.
(function (exports) {
  'use strict';

  const k_prefix = '#model=';
  // What browsers, mail and learning platforms carry of an address without
  // trouble: the whole fragment at most 32 KB.
  const k_max_fragment = 32 * 1024;
  // The most a link's model may unpack to, whatever its compressed size.
  const k_max_file = 512 * 1024;
  const k_dos_name = /^([A-Za-z0-9_-]{1,8})\.DAT$/i;

  function base64url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters a model link does not have');
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4));
    const bytes = new Uint8Array(plain.length);
    for (let i = 0; i < plain.length; ++i) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }

  async function squeeze(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Unpacks at most `limit` bytes: a link that unpacks to more is refused
  // as soon as it does, without unpacking the rest.
  async function unpack(bytes, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      let got;
      try {
        got = await reader.read();
      } catch (e) {
        throw new Error('its model is damaged (it does not unpack)');
      }
      if (got.done) break;
      size += got.value.length;
      if (size > limit) {
        reader.cancel().catch(function () {});
        throw new Error('its model unpacks to more than ' + limit / 1024 + ' KB, more than a link may carry');
      }
      parts.push(got.value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }

  // The fragment for a file: { fragment } or { error }.
  async function fragmentFor(name, bytes) {
    if (!k_dos_name.test(name)) return { error: 'only a chemical file with a DOS name (such as WATER.DAT) goes in a link' };
    if (bytes.length > k_max_file) return { error: 'it is larger than a link carries (' + k_max_file / 1024 + ' KB)' };
    const fragment = k_prefix + encodeURIComponent(name) + ':' + base64url(await squeeze(bytes));
    if (fragment.length > k_max_fragment) {
      return { error: 'even packed it is ' + Math.ceil(fragment.length / 1024) + ' KB, and a link carries at most ' +
        k_max_fragment / 1024 + ' KB' };
    }
    return { fragment: fragment };
  }

  // What a fragment holds: { name, bytes }, or null when it is no model
  // link; throws an Error with the reason when it is a broken one.
  async function readFragment(hash) {
    if (!hash.startsWith(k_prefix)) return null;
    if (hash.length > k_max_fragment) throw new Error('it is longer than a model link may be (' + k_max_fragment / 1024 + ' KB)');
    const body = hash.slice(k_prefix.length);
    const colon = body.indexOf(':');
    if (colon < 0) throw new Error('it has no file name and model');
    let name;
    try {
      name = decodeURIComponent(body.slice(0, colon));
    } catch (e) {
      throw new Error('its file name is garbled');
    }
    if (!k_dos_name.test(name)) throw new Error('its file name is not a DOS name of a chemical file (such as WATER.DAT)');
    let packed;
    try {
      packed = fromBase64url(body.slice(colon + 1));
    } catch (e) {
      throw new Error(e.message.startsWith('it ') ? e.message : 'its model is garbled');
    }
    if (packed.length === 0) throw new Error('it holds no model');
    return { name: name.toUpperCase(), bytes: await unpack(packed, k_max_file) };
  }

  // A name of the form NAME.DAT the folder does not have (letter case
  // aside): the name itself, else its stem cut to make room for a number,
  // METHANE1.DAT, ETHYLEN2.DAT; null when every one is taken.
  function freeName(name, taken) {
    const lower = new Set(taken.map(function (n) { return n.toLowerCase(); }));
    if (!lower.has(name.toLowerCase())) return name;
    const stem = k_dos_name.exec(name)[1];
    for (let n = 1; n < 1000; ++n) {
      const candidate = stem.slice(0, 8 - String(n).length) + n + '.DAT';
      if (!lower.has(candidate.toLowerCase())) return candidate;
    }
    return null;
  }

  // The page's side. `about(bytes)`: the module's reading of a chemical
  // file, { atoms, name } or { error }; `folder`: the PageFolder; `say`.
  function ModelLinks(about, folder, say, shownName) {
    // A link to the folder's file `name`: { url } or { error }.
    this.linkTo = async function (name) {
      const bytes = folder.read(name);
      if (!bytes) return { error: 'the folder has no ' + shownName(name) };
      const got = await fragmentFor(name, bytes);
      if (got.error) return got;
      return { url: location.origin + location.pathname + got.fragment };
    };

    // "Copy link to this model": the link on the clipboard, or shown to be
    // copied by hand where the browser does not let the page copy.
    this.copy = async function (name) {
      const got = await this.linkTo(name);
      if (got.error) {
        say('No link was made to ' + shownName(name) + ': ' + got.error + '.', 'error');
        return got;
      }
      try {
        await navigator.clipboard.writeText(got.url);
        say('A link to ' + shownName(name) + ' was copied (' + Math.ceil(got.url.length / 1024) + ' KB). ' +
            'The model is in the link itself and reaches no server.');
      } catch (e) {
        say('The browser did not let the page copy the link to ' + shownName(name) + '; copy it from here: ' +
            got.url, 'note');
      }
      return got;
    };

    // Opens the link this page was opened with, if any: the fragment is
    // cleared first, so that a reload does not add the model again.
    // Resolves to what was done: { added, name, atoms } or { error } or null.
    this.open = async function () {
      const hash = location.hash;
      if (!hash.startsWith(k_prefix)) return null;
      history.replaceState(null, '', location.pathname + location.search);
      const refuse = function (why) {
        say('The model in this page\'s link was not added: ' + why + '. Nothing was changed.', 'error');
        return { error: why };
      };
      let got;
      try {
        got = await readFragment(hash);
      } catch (e) {
        return refuse(e.message);
      }
      const read = about(got.bytes);
      if (read.error) return refuse('it is not a chemical file the programs read: ' + read.error);
      await folder.sync();
      const name = freeName(got.name, folder.names());
      if (!name) return refuse('the folder has every free name for ' + got.name + ' taken');
      folder.bringIn(name, got.bytes);
      const result = await folder.sync();
      if (((result && result.refused) || []).indexOf(name) >= 0) return refuse('another tab kept ' + name + ' first');
      const what = (read.name || '(no name)') + ', ' + read.atoms + (read.atoms === 1 ? ' atom' : ' atoms');
      say('The link\'s model (' + what + ') was added to the folder as ' + name +
          (name === got.name ? '.' : ': the folder has a ' + got.name + ' already.'));
      return { added: name, name: read.name, atoms: read.atoms };
    };
  }

  exports.ModelLinks = ModelLinks;
  exports.modelLinkLimits = { fragment: k_max_fragment, file: k_max_file };
  exports.freeModelName = freeName;
})(window.orbiPage = window.orbiPage || {});

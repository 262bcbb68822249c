// Nothing lost on a reload: the model on the screen, as the program would
// write it, is kept in the browser (localStorage, apart from the folder)
// after each change once the program waits again. The next visit offers it
// back ("Bring back the model you were building"); taken, the program puts
// it in place of its own as Undo does; declined, it is forgotten. A model
// the folder holds already (just written with W, or read with R and not
// changed since) is not kept: it is not lost. Nothing here is the
// program's: its screens and keys stay as they are.
(function (page) {
  'use strict';

  const k_key = 'orbilane.modelOnScreen';

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Bytes as a string of one character per byte, and back: what
  // localStorage keeps.
  function bytesToText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return text;
  }
  function textToBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  // `io`: modelBytes() (the model as the program writes it, or null),
  // atoms() (how many it has), savedAs() (the bytes of the folder's file the
  // model was last read from or written to, or null), savedKey() (that
  // file's name, size and time, which change when W writes it), restore(bytes) (null
  // when the program took it, else why not), say(text, kind).
  function ModelKeeper(io) {
    const box = document.getElementById('bring-back');
    const text = document.getElementById('bring-back-text');
    let offered = null;   // { atoms, bytes } from an earlier visit, until answered
    let wanted = false;   // the person took it; the program takes it at its next command
    let changed = false;  // the model changed since it was last looked at
    let unsaved = false;  // what is kept is not in the folder
    let savedKey = null;  // io.savedKey() when the model was last looked at

    function stored() {
      try {
        const raw = localStorage.getItem(k_key);
        if (!raw) return null;
        const got = JSON.parse(raw);
        if (typeof got.text !== 'string' || !Number.isInteger(got.atoms)) return null;
        return { atoms: got.atoms, bytes: textToBytes(got.text) };
      } catch (e) {
        return null;
      }
    }

    function forget() {
      unsaved = false;
      try {
        localStorage.removeItem(k_key);
      } catch (e) { /* nothing kept, nothing to forget */ }
    }

    function keep(bytes, atoms) {
      try {
        localStorage.setItem(k_key, JSON.stringify({ atoms: atoms, text: bytesToText(bytes) }));
        unsaved = true;
      } catch (e) {
        unsaved = false;
        io.say('The model on the screen could not be kept in this browser for a reload (' + e.name + '): save it ' +
               'with W.', 'error');
      }
    }

    function answered() {
      offered = null;
      box.hidden = true;
    }

    offered = stored();
    if (offered && offered.atoms > 0) {
      text.textContent = 'Bring back the model you were building (' + offered.atoms +
        (offered.atoms === 1 ? ' atom' : ' atoms') + ')';
      box.hidden = false;
    } else {
      offered = null;
    }
    document.getElementById('bring-back-yes').addEventListener('click', function () {
      if (!offered) return;
      wanted = true;
      text.textContent = 'The model comes back as soon as the program waits for a command.';
    });
    document.getElementById('bring-back-no').addEventListener('click', function () {
      if (!offered) return;
      wanted = false;
      answered();
      forget();
      io.say('The model you were building was forgotten.');
    });

    // The program changed the model (the host heard of it).
    this.modelChanged = function () { changed = true; };

    // The program waits for a key: the place to bring the model back, or
    // to keep the one on the screen.
    this.waiting = function (atCommand) {
      if (wanted && atCommand) {
        const refused = io.restore(offered.bytes);
        if (refused) {
          io.say('The model you were building could not be brought back: ' + refused + '.', 'error');
        } else {
          io.say('The model you were building was brought back (' + offered.atoms + ' atoms); Undo takes it away.');
        }
        wanted = false;
        answered();
        return;
      }
      // Until the person has answered, the kept model stays as it was.
      if (offered) return;
      const key = io.savedKey();
      if (!changed && (!unsaved || key === savedKey)) return;
      changed = false;
      savedKey = key;
      const bytes = io.modelBytes();
      if (!bytes) return;
      const atoms = io.atoms();
      if (atoms === 0 || sameBytes(bytes, io.savedAs())) forget();
      else keep(bytes, atoms);
    };

    // Whether leaving the page would lose a model (the browser asks first).
    this.unsaved = function () { return unsaved || wanted; };
  }

  page.ModelKeeper = ModelKeeper;
})(window.orbiPage = window.orbiPage || {});

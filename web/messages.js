// A message goes where the eye is, the status line under the screen (read
// out politely), and into the Messages panel, which keeps the last few.
(function (page) {
  'use strict';

  const k_kept = 6;

  // Returns say(text, kind), kind 'note' (the default) or 'error'.
  function messages(panel, status) {
    return function say(text, kind) {
      const p = document.createElement('p');
      p.textContent = text;
      p.className = kind || 'note';
      panel.prepend(p);
      while (panel.childElementCount > k_kept) panel.lastElementChild.remove();
      status.textContent = text;
      status.className = 'status ' + (kind || 'note');
    };
  }

  page.messages = messages;
})(window.orbiPage = window.orbiPage || {});

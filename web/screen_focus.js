// The screen and the keyboard's focus: a click on the screen gives it the
// keys (and no context menu), and Shift+Tab leaves it for the first
// control after it, so the panels are reached from the keyboard alone (Tab
// itself is the program's); with none on the page (the spin frame) the
// browser moves the focus on.
(function (page) {
  'use strict';

  const focusable = 'button:not([disabled]), a[href], input, summary, [tabindex]:not([tabindex="-1"])';

  function screenFocus(canvas) {
    canvas.addEventListener('mousedown', function () { canvas.focus(); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    document.addEventListener('keydown', function (e) {
      if (e.target !== canvas || e.key !== 'Tab' || !e.shiftKey) return;
      e.stopPropagation();
      const after = Array.from(document.querySelectorAll(focusable)).find(function (el) {
        return el !== canvas && (canvas.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING) &&
          el.getClientRects().length > 0;
      });
      if (after) {
        e.preventDefault();
        after.focus();
      }
    }, true);
  }

  page.screenFocus = screenFocus;
})(window.orbiPage = window.orbiPage || {});

// A page narrower than the PC's text needs: 80 columns of text want about
// 640 CSS pixels (8 a character); a phone held upright gives the screen
// about 370, under 5 a character. The page says so above the screen until
// the note is dismissed, which the browser remembers, and Zoom enlarges the
// screen (1x, 1.5x, 2x of the page's width), which then scrolls sideways;
// a pinch zooms the whole page as the browser does. page.css shows Zoom
// only on such a page, and gives a phone on its side the screen at the
// whole height.
(function () {
  'use strict';

  const storageKey = 'orbilane.narrow-note.seen';
  const zooms = [1, 1.5, 2];
  const narrow = matchMedia('(max-width: 639px)');
  const embedded = document.body.classList.contains('embedded');
  const note = document.getElementById('narrow-note');
  const zoomButton = document.getElementById('zoom');
  const box = document.getElementById('screen-box');
  let zoom = 0;

  function seen() {
    try {
      return localStorage.getItem(storageKey) === '1';
    } catch (e) {
      return false;
    }
  }

  function showNote() {
    note.hidden = embedded || !narrow.matches || seen();
  }

  document.getElementById('narrow-note-close').addEventListener('click', function () {
    try {
      localStorage.setItem(storageKey, '1');
    } catch (e) { /* not remembered: the note goes for this page */ }
    note.hidden = true;
    document.getElementById('screen').focus();
  });

  // Clicked, the keys go back to the screen, which shows the new size;
  // from the keyboard the focus stays on the button.
  zoomButton.addEventListener('click', function (e) {
    zoom = (zoom + 1) % zooms.length;
    const z = zooms[zoom];
    box.style.setProperty('--zoom', String(z));
    document.body.classList.toggle('zoomed', z !== 1);
    const shown = z + '×';
    zoomButton.textContent = 'Zoom ' + shown;
    zoomButton.setAttribute('aria-label', 'Zoom the screen, now ' + shown);
    if (e.detail > 0) document.getElementById('screen').focus();
  });

  narrow.addEventListener('change', showNote);
  showNote();
})();

// Hands bytes to the browser as a file to save under a name.
(function (page) {
  'use strict';

  function offerDownload(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
  }

  page.offerDownload = offerDownload;
})(window.orbiPage = window.orbiPage || {});

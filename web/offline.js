// The page once visited opens without the network: the site's worker
// (service_worker.js) keeps the build's files. A page opened from disk
// (the one-file build) or in a browser without workers runs as it is.
(function (page) {
  'use strict';

  page.offline = { ready: Promise.resolve(null) };
  if (!('serviceWorker' in navigator) || location.protocol === 'file:' || 'singleFile' in document.body.dataset) return;
  page.offline.ready = navigator.serviceWorker.register('service_worker.js').then(null, function (e) {
    console.warn('The page will not open offline: ' + e);
    return null;
  });
})(window.orbiPage = window.orbiPage || {});

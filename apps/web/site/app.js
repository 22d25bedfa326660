//# allFunctionsCalledOnLoad
// The game as an installed app: the service worker that keeps this version for offline starts, and the word
// when a new version is waiting. The new version takes over only when the player taps, after the game has
// saved and stored everything: never in the middle of a month.
"use strict";

(() => {
  const parts = (window.vantorelParts = window.vantorelParts || {});

  parts.createApp = function createApp({ bar, button, beforeReload }) {
    const self = { registration: null, waiting: false };
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return self;

    function offer(worker) {
      self.waiting = true;
      self.worker = worker;
      bar.hidden = false;
    }
    button.addEventListener("click", async () => {
      const worker = self.worker || (self.registration && self.registration.waiting);
      if (!worker) return;
      button.disabled = true;
      await beforeReload();
      navigator.serviceWorker.addEventListener("controllerchange", () => location.reload(), { once: true });
      worker.postMessage({ type: "take-over" });
    });

    // Registered once the game is on the screen, so that it does not compete with the first load.
    self.register = async () => {
      try {
        const reg = await navigator.serviceWorker.register("sw.js");
        self.registration = reg;
        if (reg.waiting && navigator.serviceWorker.controller) offer(reg.waiting);
        reg.addEventListener("updatefound", () => {
          const worker = reg.installing;
          if (!worker) return;
          worker.addEventListener("statechange", () => {
            if (worker.state === "installed" && navigator.serviceWorker.controller) offer(worker);
          });
        });
      } catch (err) {
        console.warn(`The game cannot be kept for offline play: ${err}`);
      }
    };
    return self;
  };
})();

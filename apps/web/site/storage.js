// Where the game is kept in the browser: the files the game writes into its memory file system (/persist)
// copied into IndexedDB whenever their content changes, one transaction per change; the one-tab-at-a-time
// lock; the request for lasting storage. Without IndexedDB the game still plays, in memory, and says so.
"use strict";

(() => {
  const parts = (window.vantorelParts = window.vantorelParts || {});
  const DB_NAME = "vantorel";
  const STORE = "files";
  const LOCK = "vantorel-game";
  const ROOT = "/persist";

  // Two 32-bit FNV-1a hashes and the length: equal keys mean equal content, whatever the file times say.
  function digest(bytes) {
    let a = 0x811c9dc5, b = 0x01000193 ^ bytes.length;
    for (let i = 0; i < bytes.length; ++i) {
      a = Math.imul(a ^ bytes[i], 0x01000193);
      b = Math.imul(b ^ bytes[i], 0x5bd1e995) ^ (b >>> 15);
    }
    return `${bytes.length}:${(a >>> 0).toString(16)}:${(b >>> 0).toString(16)}`;
  }

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  // The files under /persist worth keeping (not the lock, not a temporary a write is still making).
  function listFiles(FS, dir = ROOT, out = []) {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const path = `${dir}/${name}`;
      const mode = FS.stat(path).mode;
      if (FS.isDir(mode)) listFiles(FS, path, out);
      else if (FS.isFile(mode) && !name.endsWith(".lock") && !/\.tmp/.test(name)) out.push(path);
    }
    return out;
  }

  // Every change of the files moves FS.vtChanges on: the module's own file calls, wrapped here, and the core's
  // in-memory replacement of a file's content (platform/Files.cpp). A store that finds it where its last scan
  // left it has nothing to copy, and skips listing, reading and hashing every file after every frame.
  function countChanges(FS) {
    if (FS.vtCounted) return;
    FS.vtCounted = true;
    FS.vtChanges = FS.vtChanges | 0;
    for (const name of ["mknod", "symlink", "rename", "rmdir", "unlink", "truncate", "ftruncate", "allocate", "msync"]) {
      const call = FS[name];
      if (typeof call !== "function") continue;
      FS[name] = function counted(...args) {
        FS.vtChanges++;
        return call.apply(this, args);
      };
    }
    const write = FS.write;
    FS.write = function counted(stream, ...args) {
      if (!stream || !stream.node || !FS.isChrdev(stream.node.mode)) FS.vtChanges++; // not the console's output
      return write.call(this, stream, ...args);
    };
  }

  parts.createStorage = function createStorage({ tell, lasting }) {
    let db = null;
    let FS = null;
    const stored = new Map(); // path -> digest of what IndexedDB holds
    const sent = new Map(); // path -> digest of the last transaction made for it
    const writing = new Set(); // transactions under way
    let allowed = true; // false once another tab has the game: this one never writes again
    let reopening = null;
    let scanned = -1; // FS.vtChanges at the last scan; -1: scan at the next store
    const self = {
      available: false,
      stores: 0,
      // The reason the game will not be kept, when it will not.
      unavailable: "",
    };

    // `made` hears when this connection made the database: nothing was ever stored in it.
    function connect(made = () => {}) {
      return new Promise((resolve, reject) => {
        let r;
        try {
          if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("this browser has no IndexedDB");
          r = indexedDB.open(DB_NAME, 1);
        } catch (err) {
          reject(err);
          return;
        }
        r.onupgradeneeded = (e) => {
          r.result.createObjectStore(STORE);
          if (e.oldVersion === 0) made();
        };
        r.onsuccess = () => {
          const d = r.result;
          // Someone deletes the database (the browser's settings, a page tool): let it go, then store the game
          // again in a new one, so that it is not found empty at the next visit.
          d.onversionchange = () => lost("The browser's storage of the game was deleted");
          d.onclose = () => lost("The browser closed the game's storage");
          resolve(d);
        };
        r.onerror = () => reject(r.error || new Error("IndexedDB refused to open"));
        r.onblocked = () => reject(new Error("IndexedDB is blocked by another page"));
      });
    }

    function lost(why) {
      if (db) db.close();
      db = null;
      stored.clear();
      sent.clear();
      scanned = -1;
      if (!allowed || reopening) return;
      reopening = connect()
        .then((d) => {
          db = d;
          reopening = null;
          return self.store();
        })
        .then(() => tell(`${why}: the game was stored again.`, false))
        .catch((err) => {
          reopening = null;
          self.available = false;
          self.unavailable = `${why}, and it cannot be opened again (${err.message || err})`;
          lasting(self.unavailable);
        });
    }

    // The connection, asked for once: boot.js asks beside the one-tab lock, so that the read after the lock
    // finds it open instead of waiting for both in turn.
    let opening = null;
    let madeHere = false;
    let listed = null; // the browser's list of databases, asked for beside: the earlier versions' one may be there
    self.connect = () => {
      if (!opening) {
        opening = connect(() => (madeHere = true));
        opening.catch(() => {}); // told by the read
        listed = Promise.resolve()
          .then(() => (indexedDB.databases ? indexedDB.databases() : []))
          .catch(() => []);
      }
      return opening;
    };

    // Reads what the storage holds, before the game's module is there (the two come in parallel). Resolves
    // either way: without IndexedDB the game starts new, in memory. `lockedAtOnce`: this tab had the lock at
    // its first ask, so no other tab has written since this page made the database, which then holds nothing
    // (a first visit reads no transaction).
    let read = null;
    let old = []; // what the page's earlier versions kept, when this storage holds nothing
    self.read = ({ lockedAtOnce = false } = {}) =>
      (read = read || (async () => {
        try {
          db = await self.connect();
          let files = [];
          if (!madeHere || !lockedAtOnce) {
            const tx = db.transaction(STORE, "readonly");
            const store = tx.objectStore(STORE);
            const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
            files = keys.map((path, i) => [path, values[i] && values[i].bytes]);
          }
          self.available = true;
          // Nothing here yet: a game the page's earlier versions kept is taken over (copied at the first store).
          old = files.length ? [] : await readOldFiles();
          return files;
        } catch (err) {
          db = null;
          self.available = false;
          self.unavailable = `this browser's storage cannot be used (${(err && err.message) || err})`;
          return [];
        }
      })());

    // Puts what the storage holds into the module's memory file system.
    self.open = async (module) => {
      FS = module.FS;
      countChanges(FS);
      FS.mkdir(ROOT);
      const files = await self.read();
      for (const [path, bytes] of files) {
        if (!put(path, bytes)) continue;
        stored.set(path, digest(bytes));
        sent.set(path, stored.get(path));
      }
      if (self.available && !files.length) self.migrated = old.filter(([path, bytes]) => put(path, bytes)).length;
      return self.available;
    };

    function put(path, bytes) {
      if (typeof path !== "string" || !path.startsWith(`${ROOT}/`) || !(bytes instanceof Uint8Array)) return false;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, bytes);
      return true;
    }

    // The page's earlier versions kept the files in emscripten's own database, named after the mount point.
    // It is only read (never made: it is opened only when the browser lists it), and left as it is.
    async function readOldFiles() {
      try {
        if (!(await listed).some((d) => d.name === ROOT)) return [];
        const kept = await new Promise((resolve, reject) => {
          const r = indexedDB.open(ROOT);
          r.onupgradeneeded = () => r.transaction.abort(); // not there after all: make nothing
          r.onsuccess = () => resolve(r.result);
          r.onerror = () => reject(r.error);
        });
        try {
          if (!kept.objectStoreNames.contains("FILE_DATA")) return [];
          const store = kept.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
          const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
          return keys.map((path, i) => [path, values[i] && values[i].contents]);
        } finally {
          kept.close();
        }
      } catch {
        return [];
      }
    }

    // After a frame, a console line, an import: stores what changed since the last copy.
    // A change goes into its own transaction at once, even while an earlier one is still under way: IndexedDB
    // runs them in the order they were made, and a page that is going away has no time to wait.
    self.store = () => {
      if (!allowed || !FS) return Promise.resolve();
      if (!db) return reopening || Promise.resolve();
      if (FS.vtChanges === scanned) return Promise.resolve();
      scanned = FS.vtChanges;
      const changes = [];
      const present = new Set();
      for (const path of listFiles(FS)) {
        present.add(path);
        const bytes = FS.readFile(path);
        const d = digest(bytes);
        if (sent.get(path) !== d) changes.push({ path, bytes, d });
      }
      const gone = [...sent.keys()].filter((p) => !present.has(p));
      if (!changes.length && !gone.length) return Promise.resolve();
      let tx;
      try {
        tx = db.transaction(STORE, "readwrite");
      } catch (err) {
        lost("The game's storage went away");
        return reopening || Promise.resolve();
      }
      const store = tx.objectStore(STORE);
      for (const c of changes) {
        store.put({ bytes: c.bytes }, c.path);
        sent.set(c.path, c.d);
      }
      for (const p of gone) {
        store.delete(p);
        sent.delete(p);
      }
      // Nothing more goes into it: committed now, not when the page's task ends (which may be its last).
      if (typeof tx.commit === "function") tx.commit();
      const done = new Promise((resolve) => {
        tx.oncomplete = () => {
          for (const c of changes) stored.set(c.path, c.d);
          for (const p of gone) stored.delete(p);
          self.stores++;
          resolve();
        };
        tx.onerror = tx.onabort = () => {
          // Sent again with the next change: what the storage holds is what the last good transaction wrote.
          for (const c of changes) if (sent.get(c.path) === c.d) sent.set(c.path, stored.get(c.path));
          scanned = -1;
          tell(`The game could not be kept in this browser's storage: ${(tx.error && tx.error.message) || "the write failed"}`, true);
          resolve();
        };
      });
      writing.add(done);
      done.then(() => writing.delete(done));
      return done;
    };

    // Resolves once everything written so far is in the storage.
    self.flush = async () => {
      self.store();
      while (writing.size || reopening) await (reopening || Promise.all([...writing]));
    };

    // Another tab has the game: nothing more is written from this one.
    self.stop = () => {
      allowed = false;
    };

    // Asked once the player has a name: lasting storage, and a word when it is not granted or is small.
    let asked = false;
    self.askToKeep = async () => {
      if (asked || !self.available || !navigator.storage) return;
      asked = true;
      let persisted = false;
      try {
        persisted = (await navigator.storage.persisted()) || (await navigator.storage.persist());
      } catch {
        persisted = false;
      }
      let quota = Infinity;
      try {
        quota = (await navigator.storage.estimate()).quota ?? Infinity;
      } catch {
        // no estimate: nothing to say about the size
      }
      self.persisted = persisted;
      self.quota = quota;
      if (quota < 200 * 1024 * 1024) {
        tell("This window keeps little storage (a private window?): progress may be lost when the window closes. Export the save from the \u22ee menu to keep it.", true, 12000);
      } else if (!persisted && !localStorage.getItem("vantorel-told-not-persisted")) {
        // Said once in this browser: it stays true, and the player knows it from then on.
        localStorage.setItem("vantorel-told-not-persisted", "1");
        tell("This browser may clear the game when it runs short of space: progress may be lost. Install the game, or export the save from the \u22ee menu now and then.", true, 12000);
      }
    };

    return self;
  };

  // ---- one tab at a time ----
  // The playing tab holds a Web Lock. Another tab asks it over a BroadcastChannel to hand over: it saves,
  // stores, stops and lets go. A tab that does not answer in time has the lock taken from it.
  parts.createTabLock = function createTabLock({ save, stopped }) {
    const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("vantorel") : null;
    let release = null;
    let held = false;
    const self = { get held() { return held; } };

    function hold(lock) {
      held = true;
      return new Promise((resolve) => (release = resolve));
    }
    function lostLock(stolen) {
      if (!held) return;
      held = false;
      stopped(stolen);
    }

    // True when this tab may play now; false when another tab holds the game.
    self.tryAcquire = () => {
      if (!navigator.locks) {
        held = true;
        return Promise.resolve(true);
      }
      return new Promise((resolve) => {
        navigator.locks
          .request(LOCK, { ifAvailable: true }, (lock) => {
            if (!lock) {
              resolve(false);
              return null;
            }
            resolve(true);
            return hold(lock);
          })
          .catch(() => lostLock(true));
      });
    };

    // Takes the game from the tab that has it: politely first, then by force.
    self.takeOver = () =>
      new Promise((resolve) => {
        if (channel) channel.postMessage({ type: "take-over" });
        const wait = new AbortController();
        const timer = setTimeout(() => wait.abort(), 4000);
        const got = (lock) => {
          clearTimeout(timer);
          resolve(true);
          return hold(lock);
        };
        navigator.locks
          .request(LOCK, { signal: wait.signal }, got)
          .catch(() => {
            if (held) return lostLock(true);
            navigator.locks.request(LOCK, { steal: true }, got).catch(() => lostLock(true));
          });
      });

    // The page goes away: the lock with it, at once.
    self.release = () => {
      held = false;
      if (release) release();
    };

    if (channel) {
      channel.onmessage = async (e) => {
        if (!e.data || e.data.type !== "take-over" || !held) return;
        await save();
        held = false;
        stopped(false);
        if (release) release();
      };
    }
    return self;
  };
})();

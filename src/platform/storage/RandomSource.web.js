// libsodium draws its random numbers in a browser through Module.getRandomValue, which it sets up
// only on the thread that starts it; every other thread has a Module of its own, and a worker that
// writes a file (a world's region save, whose temporary name is random) would die there. This file
// runs on every thread, so each one draws from the browser's own source.
Module["getRandomValue"] = function () {
  var value = new Uint32Array(1);
  crypto.getRandomValues(value);
  return value[0];
};

// The bare page takes input once its markup is parsed: the moment Halvex marks
// for its own window.
document.querySelector(".edit").focus();
performance.mark("halvex-ready");

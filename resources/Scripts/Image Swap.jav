<!---BeginTitle--->A picture that changes under the mouse<!---BeginJAVHead---><SCRIPT TYPE="text/javascript">
<!--
// Shows another picture in the image with the given NAME.
function swapImage(name, picture) {
  var image = document.images[name];
  if (image) image.src = picture;
}
// Loads pictures ahead, so the change under the mouse is instant.
function preloadImages() {
  for (var i = 0; i < arguments.length; i++) {
    var image = new Image();
    image.src = arguments[i];
  }
}
//-->
</SCRIPT><!---BeginJAVBody---><A HREF="index.html" onMouseOver="swapImage('swap', 'over.gif')" onMouseOut="swapImage('swap', 'normal.gif')"><IMG NAME="swap" SRC="normal.gif" BORDER="0" ALT="Home"></A>
<SCRIPT TYPE="text/javascript">
<!--
preloadImages("over.gif");
//-->
</SCRIPT><!--EndJAVBody-->

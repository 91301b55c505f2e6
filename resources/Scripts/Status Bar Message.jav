<!---BeginTitle--->A message in the status bar<!---BeginJAVHead---><SCRIPT TYPE="text/javascript">
<!--
// Change the text between the quotes to your own message.
var statusMessage = "Welcome to my page!";
// Older browsers show the message in their status bar; newer ones in a bar at the
// bottom of the page.
function showStatusMessage() {
  window.status = statusMessage;
  var bar = document.getElementById("statusMessage");
  if (bar) bar.innerHTML = statusMessage;
}
//-->
</SCRIPT>
<STYLE TYPE="text/css">
#statusMessage { position: fixed; left: 0; right: 0; bottom: 0; padding: 2px 8px;
  background: #F0F0F0; color: #000000; border-top: 1px solid #C0C0C0;
  font: 13px sans-serif; }
</STYLE><!---BeginJAVBody---><DIV ID="statusMessage"></DIV>
<SCRIPT TYPE="text/javascript">
<!--
showStatusMessage();
//-->
</SCRIPT><!--EndJAVBody-->

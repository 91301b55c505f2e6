<!---BeginTitle--->A clock that shows the time<!---BeginJAVHead---><SCRIPT TYPE="text/javascript">
<!--
// Shows the time of day in the element with ID "clock", once a second.
function showTime() {
  var now = new Date();
  var minutes = now.getMinutes();
  var seconds = now.getSeconds();
  var text = now.getHours() + ":" + (minutes < 10 ? "0" : "") + minutes + ":" +
             (seconds < 10 ? "0" : "") + seconds;
  var clock = document.getElementById("clock");
  if (clock) clock.innerHTML = text;
}
function startClock() {
  showTime();
  setInterval(showTime, 1000);
}
//-->
</SCRIPT><!---BeginJAVBody---><P>The time is <SPAN ID="clock"></SPAN></P>
<SCRIPT TYPE="text/javascript">
<!--
startClock();
//-->
</SCRIPT><!--EndJAVBody-->

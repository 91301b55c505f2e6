<!---BeginTitle--->Checks a form before it is sent<!---BeginJAVHead---><SCRIPT TYPE="text/javascript">
<!--
// Refuses to send the form while the name is empty or the e-mail address
// has no "@", and says why next to the form.
function checkForm(form) {
  var problem = "";
  var field = null;
  if (form.elements["visitor"].value == "") {
    problem = "Please fill in your name.";
    field = form.elements["visitor"];
  } else if (form.elements["email"].value.indexOf("@") < 1) {
    problem = "Please give your e-mail address.";
    field = form.elements["email"];
  }
  var note = document.getElementById("formProblem");
  if (note) note.innerHTML = problem;
  if (field) {
    field.focus();
    return false;
  }
  return true;
}
//-->
</SCRIPT><!---BeginJAVBody---><FORM METHOD="POST" ACTION="mailto:your email address" enctype="text/plain" onSubmit="return checkForm(this)">
<P>Your name: <INPUT TYPE="text" NAME="visitor" SIZE="30"></P>
<P>Your e-mail address: <INPUT TYPE="text" NAME="email" SIZE="30"></P>
<P ID="formProblem" STYLE="color: #CC0000"></P>
<P><INPUT TYPE="submit" VALUE="Send"> <INPUT TYPE="reset"></P>
</FORM><!--EndJAVBody-->

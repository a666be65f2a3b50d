' Local Properties of Segment Attributes: TABLESPACE <tablespace> and LOGGING
' or NOLOGGING when set, then the physical attributes, each on a line of
' its own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Physical
    Text = ""
    If Obj.HasLocalProperty("TABLESPACE") Then
        If Obj.Property("TABLESPACE").AsString <> "" Then Text = "TABLESPACE " & OraIdent(Obj.Property("TABLESPACE").AsString, Options, Context) & vbCrLf
    End If
    If Obj.HasLocalProperty("LOGGING") Then
        If Obj.Property("LOGGING").AsString <> "" Then Text = Text & Obj.Property("LOGGING").AsString & vbCrLf
    End If
    Physical = Obj.Evaluate("Local Properties of Physical Attributes")
    If Physical <> "" Then Text = Text & Physical & vbCrLf
    If Text <> "" Then Document.Write Left(Text, Len(Text) - 2)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function
